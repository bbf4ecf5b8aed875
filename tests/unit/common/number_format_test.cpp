/*
 * Checks digit grouping, percent labels and the progress step that combines a label with a bar
 * width. Zero is formatted as empty text, which is why a percentage that rounds to zero shows as a
 * bare "%". Labels and bar widths round exact halves by different rules, so the two calculations
 * cannot share one rounding helper.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

#include "common/progress.h"

namespace common {
namespace {

// INT64_MIN is the edge case: its magnitude does not fit an int64_t, so plain negation before
// grouping would overflow.
TEST(FormatGrouped, GroupsThreeDigitsFromTheRight) {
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
  EXPECT_EQ(FormatPercent(-1, 8), "-13%");
}

TEST(ProgressStep, EightStepsOfAnEmptyPackage) {
  // Widths are shares of the default full bar of 387: step 1 gives 387 / 8 = 48.375, so 48, and
  // step 4 gives 193.5, so 194.
  const int widths[] = {48, 97, 145, 194, 242, 290, 339};
  const char* labels[] = {"13%", "25%", "38%", "50%", "63%", "75%", "88%"};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(ComputeProgressStep(k, 8), (ProgressStep{widths[k - 1], labels[k - 1]}))
        << "step " << k;
  }
}

TEST(ProgressStep, ProductBuildOf1856Steps) {
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(ComputeProgressStep(k, 1856).Label, "%") << k;
  EXPECT_EQ(ComputeProgressStep(10, 1856).Label, "1%");
  EXPECT_EQ(ComputeProgressStep(1, 1856).BarWidth, 0);
  EXPECT_EQ(ComputeProgressStep(3, 1856).BarWidth, 1);
  // 387 * 1855 / 1856 is about 386.8, so the bar is already full one step before the end.
  EXPECT_EQ(ComputeProgressStep(1855, 1856).BarWidth, 387);
}

TEST(ProgressStep, ExactHalvesOfTheBarGoToTheEvenNeighbour) {
  EXPECT_EQ(ComputeProgressStep(1, 2, 387).BarWidth, 194);  // 193.5
  EXPECT_EQ(ComputeProgressStep(1, 2, 385).BarWidth, 192);  // 192.5
  EXPECT_EQ(ComputeProgressStep(1, 6).BarWidth, 64);        // 64.5
  // A total of zero has no meaningful share and is refused with an exception.
  EXPECT_THROW(ComputeProgressStep(1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace common
