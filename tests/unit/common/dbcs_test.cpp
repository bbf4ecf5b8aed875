#include "common/dbcs.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(SplitPath, TrailByte5CInsideACharacterIsNoSeparator) {
  // GBK 0x96 0x5C is one character whose second byte is a backslash.
  const std::string path = "C:\\dest\\\xD6\xD0\\\x96\x5C.txt";
  const PathParts gbk = SplitPath(path, LeadByteSet::ForCodePage(936));
  EXPECT_EQ(gbk.Directory, "C:\\dest\\\xD6\xD0\\");
  EXPECT_EQ(gbk.Name, "\x96\x5C.txt");

  // In a single-byte code page the same bytes hold one more separator.
  const PathParts western = SplitPath(path, LeadByteSet::ForCodePage(1252));
  EXPECT_EQ(western.Directory, "C:\\dest\\\xD6\xD0\\\x96\\");
  EXPECT_EQ(western.Name, ".txt");
}

TEST(SplitPath, DirectoryWhoseLastCharacterEndsIn5C) {
  // Big5 0xA55C ("功") closes the directory name; the real separator follows it.
  const std::string path = "C:\\\xA5\x5C\\a.dll";
  const PathParts big5 = SplitPath(path, LeadByteSet::ForCodePage(950));
  EXPECT_EQ(big5.Directory, "C:\\\xA5\x5C\\");
  EXPECT_EQ(big5.Name, "a.dll");
}

TEST(SplitPath, EdgeCases) {
  const LeadByteSet gbk = LeadByteSet::ForCodePage(936);
  const struct {
    std::string path, dir, name;
  } cases[] = {
      {"", "", ""},
      {"name.txt", "", "name.txt"},
      {"C:\\", "C:\\", ""},
      {"\\a\\b\\", "\\a\\b\\", ""},
      {"C:\\a\\\x81", "C:\\a\\", "\x81"},      // lead byte without its second byte
      {"C:\\\x81\\\\x", "C:\\\x81\\\\", "x"},  // 0x81 0x5C is one character, then a separator
  };
  for (const auto& c : cases) {
    const PathParts parts = SplitPath(c.path, gbk);
    EXPECT_EQ(parts.Directory, c.dir) << c.path;
    EXPECT_EQ(parts.Name, c.name) << c.path;
  }
}

TEST(LeadByteSet, KnownCodePages) {
  EXPECT_TRUE(LeadByteSet::ForCodePage(936).IsLeadByte(0x81));
  EXPECT_TRUE(LeadByteSet::ForCodePage(936).IsLeadByte(0xFE));
  EXPECT_FALSE(LeadByteSet::ForCodePage(936).IsLeadByte(0x80));
  EXPECT_FALSE(LeadByteSet::ForCodePage(936).IsLeadByte(0xFF));
  EXPECT_TRUE(LeadByteSet::ForCodePage(932).IsLeadByte(0x9F));
  EXPECT_FALSE(LeadByteSet::ForCodePage(932).IsLeadByte(0xA0));
  EXPECT_FALSE(LeadByteSet::ForCodePage(1252).IsLeadByte(0x81));
}

}  // namespace
}  // namespace common
