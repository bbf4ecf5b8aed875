/*
 * Pins the exact text of two number formatters: one groups digits with a separator the caller
 * picks, the other turns a part and a total into a whole percentage.
 */
#include "common/texts/number_format.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(FormatGrouped, GroupsThreeDigitsFromTheRight) {
  // Zero gives an empty text, not "0". INT64_MIN is listed because its magnitude does not fit
  // std::int64_t, so simply negating it would overflow.
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, ""},
      {7, "7"},
      {40, "40"},
      {999, "999"},
      {1000, "1,000"},
      {4096, "4,096"},
      {2047, "2,047"},
      {953869, "953,869"},
      {1234567, "1,234,567"},
      {-1, "-1"},
      {-1000, "-1,000"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGrouped(c.value, ","), c.text) << c.value;
  EXPECT_EQ(FormatGrouped(1234567, "."), "1.234.567");
  EXPECT_EQ(FormatGrouped(1234567, ""), "1234567");
}

TEST(FormatPercent, RoundsHalvesAwayFromZeroAndDropsAZero) {
  EXPECT_EQ(FormatPercent(1, 8), "13%");     // 12.5
  EXPECT_EQ(FormatPercent(3, 8), "38%");     // 37.5
  EXPECT_EQ(FormatPercent(9, 1856), "%");    // 0.48
  EXPECT_EQ(FormatPercent(10, 1856), "1%");  // 0.54
  EXPECT_EQ(FormatPercent(1, 200), "1%");    // 0.5
  EXPECT_EQ(FormatPercent(8, 8), "100%");
  // -12.5 becomes -13: halves move away from zero on the negative side too.
  EXPECT_EQ(FormatPercent(-1, 8), "-13%");
}

}  // namespace
}  // namespace common
