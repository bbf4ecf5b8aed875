#include "common/bytes/dbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The parent directory is the directory part without its trailing backslash.
  const struct {
    std::string path, dir, name, parent;
  } cases[] = {
      {"", "", "", ""},
      {"name.txt", "", "name.txt", ""},
      {"\\name.txt", "\\", "name.txt", ""},
      {"C:\\", "C:\\", "", "C:"},
      {"\\a\\b\\", "\\a\\b\\", "", "\\a\\b"},
      {"C:\\a\\\x81", "C:\\a\\", "\x81", "C:\\a"},  // lead byte without its second byte
      // 0x81 0x5C is one character, then a separator
      {"C:\\\x81\\\\x", "C:\\\x81\\\\", "x", "C:\\\x81\\"},
  };
  for (const auto& c : cases) {
    const PathParts parts = SplitPath(c.path, gbk);
    EXPECT_EQ(parts.Directory, c.dir) << c.path;
    EXPECT_EQ(parts.Name, c.name) << c.path;
    EXPECT_EQ(ParentDirectory(c.path, gbk), c.parent) << c.path;
  }
}

TEST(Characters, WalksOneCharacterAtATime) {
  const LeadByteSet gbk = LeadByteSet::ForCodePage(936);
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> characters;
  } cases[] = {
      {"empty", "", {}},
      {"single bytes", "a\\b", {"a", "\\", "b"}},
      {"second byte 0x5C", "\x81\x5C\\", {"\x81\x5C", "\\"}},
      {"second byte that is itself a lead byte", "\x81\x81x", {"\x81\x81", "x"}},
      {"lone lead byte at the end", "a\xB3", {"a", "\xB3"}},
      {"only a lead byte", "\xB3", {"\xB3"}},
      {"0x80 and 0xFF stand alone", "\x80\xFF", {"\x80", "\xFF"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> walked;
    std::vector<std::size_t> offsets;
    const Characters characters(c.text, gbk);
    for (auto it = characters.begin(); it != characters.end(); ++it) {
      walked.emplace_back(*it);
      offsets.push_back(it.Offset());
    }
    EXPECT_EQ(walked, c.characters) << c.name;
    std::size_t expected = 0;
    for (std::size_t i = 0; i < walked.size(); ++i) {
      EXPECT_EQ(offsets[i], expected) << c.name << ", character " << i;
      expected += walked[i].size();
    }
  }
}

TEST(FoldAsciiCase, FoldsOnlySingleByteLetters) {
  const LeadByteSet gbk = LeadByteSet::ForCodePage(936);
  const LeadByteSet singleByte;
  const struct {
    std::string text, folded;
    const LeadByteSet& leadBytes;
  } cases[] = {
      {"Read.me", "READ.ME", gbk},
      // 0x81 0x61 is one character: its second byte is no letter "a".
      {"x\x81\x61y", "X\x81\x61Y", gbk},
      {"x\x81\x61y", "X\x81\x41Y", singleByte},
      {"\xE9t\xE9", "\xE9T\xE9", singleByte},  // only ASCII letters
  };
  for (const auto& c : cases)
    EXPECT_EQ(FoldAsciiCase(c.text, c.leadBytes), c.folded) << c.text;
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
