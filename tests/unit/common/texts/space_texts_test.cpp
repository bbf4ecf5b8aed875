/*
 * Checks the texts about disk space: the space an installation needs, the drive letter taken from
 * a path, and the line that adds the disk's total and free space. The line is built in two steps,
 * since DiskSpaceText puts its figures behind a text the caller already has, normally the result
 * of RequiredSpaceText.
 */
#include "common/texts/space_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/texts/localized_texts.h"

namespace common {
namespace {

constexpr std::int64_t kMegabyte = 1'048'576;

TEST(SpaceTexts, RequiredSpaceInWholeMegabytes) {
  // Bytes are cut to whole megabytes, never rounded up: 42,188,198 / 1,048,576 is 40.23 and shows
  // 40, while 1,048,575 is one byte short and shows no digit. Language 3 and -1 give an empty
  // text.
  const struct {
    int language;
    std::int32_t bytes;
    std::string text;
  } cases[] = {
      {kEnglish, 0, "Space required for installation MB"},  // zero prints no digit
      {kEnglish, 1'048'575, "Space required for installation MB"},
      {kEnglish, 42'188'198, "Space required for installation 40MB"},
      {kEnglish, 2'147'483'647, "Space required for installation 2,047MB"},
      {kEnglish, -5 * 1'048'576, "Space required for installation -5MB"},
      {kSimplifiedChinese, 42'188'198, "\xb0\xb2\xd7\xb0\xd0\xe8\xd2\xaa\xbf\xd5\xbc\xe4 40MB"},
      {kTraditionalChinese, 42'188'198, "\xa6\x77\xb8\xcb\xbb\xdd\xad\x6e\xaa\xc5\xb6\xa1 40MB"},
      {3, 42'188'198, ""},
      {-1, 42'188'198, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RequiredSpaceText(c.language, c.bytes, ","), c.text) << c.language << " " << c.bytes;
  EXPECT_EQ(RequiredSpaceText(kEnglish, 2'147'483'647, "."),
            "Space required for installation 2.047MB");
}

TEST(SpaceTexts, DriveLetterOfAPath) {
  EXPECT_EQ(SpaceDriveLetter("C:\\Program Files"), 'C');
  EXPECT_EQ(SpaceDriveLetter("z:"), 'Z');
  EXPECT_EQ(SpaceDriveLetter("e:\\Kestro"), 'E');
  // Drives A and B are refused, and so is a letter without a colon. '[' and '{' directly follow
  // 'Z' and 'z', so they catch a range check that is off by one.
  for (const char* path :
       {"", "C", "A:\\x", "b:\\x", "\\\\server\\share", "Program Files", "1:\\x", "[:\\x", "{:\\x"})
    EXPECT_FALSE(SpaceDriveLetter(path).has_value()) << path;
}

TEST(SpaceTexts, DiskFiguresFollowTheRequiredSpace) {
  const std::string required = RequiredSpaceText(kEnglish, 40 * kMegabyte, ",");
  EXPECT_EQ(DiskSpaceText(kEnglish, required, 953'869 * kMegabyte, 12'345 * kMegabyte + 7, ","),
            "Space required for installation 40MB, disk space 953,869MB, free space 12,345MB");
  // A failed query gives -1: no digits.
  EXPECT_EQ(DiskSpaceText(kEnglish, "", -1, -1, ","), ", disk space MB, free space MB");
  // Beyond 2 GiB and beyond 32 bits of megabytes.
  EXPECT_EQ(
      DiskSpaceText(kEnglish, "", std::int64_t{5'000'000} * kMegabyte, 1'000 * kMegabyte, ","),
      ", disk space 5,000,000MB, free space 1,000MB");
  // The leading text is taken as it stands, and zero free bytes print no digit.
  EXPECT_EQ(DiskSpaceText(kSimplifiedChinese, "R", kMegabyte, 0, ","),
            "R, \xb4\xc5\xc5\xcc\xbf\xd5\xbc\xe4 1MB, \xca\xa3\xd3\xe0\xbf\xd5\xbc\xe4 MB");
  EXPECT_EQ(DiskSpaceText(kTraditionalChinese, "R", kMegabyte, kMegabyte, ","),
            "R, \xba\xcf\xba\xd0\xaa\xc5\xb6\xa1 1MB, \xb3\xd1\xbe\x6c\xaa\xc5\xb6\xa1 1MB");
  // An unknown language gives no value here, where RequiredSpaceText gives an empty text.
  EXPECT_FALSE(DiskSpaceText(3, "R", kMegabyte, kMegabyte, ",").has_value());
}

}  // namespace
}  // namespace common
