/*
 * Checks the path rules that know the code page: trimming, accepting a destination, permitting
 * removal and appending a maker folder. In GBK and Big5 the byte 0x5C can be the second half of a
 * character, so trimming needs the lead-byte set to tell it from a backslash. Removal and the
 * maker folder build on the same trimming, and the tests repeat the double-byte cases for them.
 */
#include "common/paths/path_rules.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Code page 1252 is single-byte and has no lead bytes, so with this set each 0x5C is a separator.
const LeadByteSet kWestern = LeadByteSet::ForCodePage(1252);
const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);
const LeadByteSet kBig5 = LeadByteSet::ForCodePage(950);

TEST(TrimPathTail, RemovesAnyMixOfTrailingSeparatorsAndBlanks) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"C:\\", "C:"},
      {"D:\\Apps\\ /", "D:\\Apps"},
      {"D:\\Apps\\\\\\", "D:\\Apps"},
      {"\\ / ", ""},
      {"C:\\Apps\\Tool\\ ", "C:\\Apps\\Tool"},
      {"C:\\a b", "C:\\a b"},
  };
  for (const auto& c : cases) {
    // Trimming changes the string in place, so it works on a copy and the input stays available
    // for the failure message.
    std::string path = c.in;
    TrimPathTail(path, kWestern);
    EXPECT_EQ(path, c.out) << "input \"" << c.in << "\"";
  }
}

// Looking only at the last byte is not enough. In 82 5C 5C 5C the first 5C belongs to the lead
// byte 82, so just the last two are cut. A lead byte with nothing after it is kept as it stands.
TEST(TrimPathTail, KeepsDoubleByteCharactersWhoseSecondByteIsABackslash) {
  const struct {
    const char* name;
    // A reference to one of the file's constant sets, so rows do not copy them.
    const LeadByteSet& leadBytes;
    std::string in, out;
  } cases[] = {
      // Big5 "D:\成功": 功 is A5 5C.
      {"Big5 ending in 功", kBig5, "D:\\\xA6\xA8\xA5\x5C", "D:\\\xA6\xA8\xA5\x5C"},
      {"Big5 功 then separators", kBig5, "D:\\\xA6\xA8\xA5\x5C\\ /", "D:\\\xA6\xA8\xA5\x5C"},
      // GBK 乗 (81 5C) and 俓 (82 5C).
      {"GBK ending in 乗", kGbk, "C:\\Apps\\\x81\x5C", "C:\\Apps\\\x81\x5C"},
      {"GBK 俓 then backslashes", kGbk, "C:\\\x82\x5C\\\\", "C:\\\x82\x5C"},
      // A lead byte at the very end has no second byte: the byte before it is a separator.
      {"lone lead byte at the end", kGbk, "C:\\a\\\x81", "C:\\a\\\x81"},
      // In a single-byte code page the same bytes end in a backslash.
      {"the Big5 bytes read as 1252", kWestern, "D:\\\xA6\xA8\xA5\x5C", "D:\\\xA6\xA8\xA5"},
  };
  for (const auto& c : cases) {
    std::string path = c.in;
    TrimPathTail(path, c.leadBytes);
    EXPECT_EQ(path, c.out) << c.name;
  }
  // The trimmed Big5 name stays a valid destination with its last character whole.
  std::string big5 = "D:\\\xA6\xA8\xA5\x5C\\";
  TrimPathTail(big5, kBig5);
  // This check needs no lead-byte set: the drive letter, colon and first backslash come before any
  // double-byte character.
  EXPECT_TRUE(IsValidDestination(big5));
  // Three bytes for the root plus two characters of two bytes each; only the final separator is
  // gone.
  EXPECT_EQ(big5.size(), 7u);
}

// The root must use a backslash, although trimming also treats "/" as a separator.
TEST(IsValidDestination, AcceptsDrivesCToZInEitherCaseOnly) {
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"C:\\a", true},
      {"c:\\Program Files", true},
      {"Z:\\x", true},
      {"C:\\", false},
      {"A:\\Apps", false},
      {"B:\\x", false},
      {"\\\\server\\share\\dir", false},
      {"C:/Apps", false},
      {"1:\\abc", false},
      {"CC:\\x", false},
      {"", false},
      {"[:\\x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidDestination(c.path), c.valid) << c.path;
}

TEST(IsRemovableDir, TrimsFirstAndWantsADriveCToZInEitherCase) {
  const struct {
    const char* path;
    bool removable;
  } cases[] = {
      {"C:\\Program Files\\Tool\\", true},
      {"Z:\\x", true},
      {"c:\\Program Files\\Tool\\", true},
      {"z:\\x", true},
      {"C:\\", false},
      {"c:\\", false},
      {"C:\\\\ ", false},
      {"B:\\Apps\\", false},
      {"a:\\Apps\\", false},
      {"b:\\Apps\\", false},
      {"\\\\server\\share\\", false},
      {"D:\\a/", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRemovableDir(c.path, kWestern), c.removable) << c.path;
  // Only the separator after the Big5 name goes; the name keeps its second byte.
  EXPECT_TRUE(IsRemovableDir("D:\\\xA5\x5C\\", kBig5));
}

// Trimming first means that a chosen folder gives the same result with or without trailing
// separators, with exactly one backslash before the maker name. After a GBK name ending in 81 5C
// that backslash is still added, giving 81 5C 5C. An empty maker name adds no backslash either.
TEST(WithMakerFolder, TrimsTheChoiceThenAppendsTheMakerFolder) {
  const struct {
    const char* name;
    const LeadByteSet& leadBytes;
    std::string chosen;
    // A view does not own its text; the rows use literals and a constant, which outlive the table.
    std::string_view maker;
    std::string folder;
  } cases[] = {
      {"drive root", kWestern, "C:\\", kMakerFolder, "C:\\Kestro"},
      {"folder", kWestern, "D:\\Apps", kMakerFolder, "D:\\Apps\\Kestro"},
      {"folder with separators and blanks", kWestern, "D:\\Apps\\ /", kMakerFolder,
       "D:\\Apps\\Kestro"},
      {"GBK folder ending in 乗", kGbk, "D:\\\x81\x5C", kMakerFolder, "D:\\\x81\x5C\\Kestro"},
      {"the vendor's folder", kWestern, "D:\\Apps\\", "Lumen", "D:\\Apps\\Lumen"},
      {"a GBK maker folder", kGbk, "E:\\", "\xC1\xFA", "E:\\\xC1\xFA"},
      {"none: the choice itself", kWestern, "D:\\Apps\\ ", "", "D:\\Apps"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithMakerFolder(c.chosen, c.maker, c.leadBytes), c.folder) << c.name;
}

}  // namespace
}  // namespace common
