/*
 * Tests how text bound for Windows is treated: conversion between UTF-8 and a target code page,
 * case folding, licence text, file names and the length of install paths. Code page 936 runs
 * through much of it, because the second byte of a double-byte character there can equal an ASCII
 * letter or a backslash and must not be taken for one.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/setupkit/code_page.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/install_path_limits.h"
#include "tools/setupkit/licence_text.h"
#include "tools/setupkit/windows_name.h"

namespace setupkit {
namespace {

TEST(CodePage, ConvertsTheTargetCodePagesBothWays) {
  struct Case {
    unsigned Number;
    std::string Utf8;
    std::string Bytes;
  };
  const Case cases[] = {
      {936, "\xE4\xB8\xAD\xE6\x96\x87.txt", "\xD6\xD0\xCE\xC4.txt"},  // 中文.txt in GBK
      {950, "\xE4\xB8\xAD\xE6\x96\x87", "\xA4\xA4\xA4\xE5"},          // 中文 in Big5
      {1252, "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},             // Café €
      {936, "plain ASCII", "plain ASCII"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Number);
    const CodePage codePage(c.Number);
    // Each row has to survive the round trip: the first character of the first row goes from E4 B8
    // AD to D6 D0 and back.
    EXPECT_EQ(codePage.FromUtf8(c.Utf8), c.Bytes);
    EXPECT_EQ(codePage.ToUtf8(c.Bytes), c.Utf8);
  }
}

// Two kinds of failure are kept apart: text that cannot be converted gives an empty result, while
// an unusable code page number throws as soon as the CodePage is constructed.
TEST(CodePage, CharactersOutsideTheCodePageAndBrokenUtf8GiveNothing) {
  EXPECT_FALSE(CodePage(936).FromUtf8("\xED\x95\x9C"));   // Hangul
  EXPECT_FALSE(CodePage(1252).FromUtf8("\xE4\xB8\xAD"));  // a Chinese character
  EXPECT_FALSE(CodePage(936).FromUtf8("\xFF\xFE"));       // no UTF-8
  EXPECT_THROW(CodePage(99999), InputError);
}

TEST(CodePage, FoldCaseLeavesSecondBytesOfDoubleByteCharactersAlone) {
  const CodePage gbk(936);
  // 0x81 0x61 is one GBK character whose second byte is 'a': it must not fold to 'A'.
  EXPECT_EQ(gbk.FoldCase("\\Dir\\file\x81\x61.txt"), "\\DIR\\FILE\x81\x61.TXT");
  // Folded byte by byte, 0x61 would become 0x41 and these two different characters would compare
  // equal.
  EXPECT_NE(gbk.FoldCase("\x81\x61"), gbk.FoldCase("\x81\x41"));
}

// A lone CR, a lone LF and a CR LF pair each count as one line end: "a\rb\r\n\r\nc" has three
// before and three after. A last line without a line end does not gain one.
TEST(LicenceText, LineEndsBecomeCrLfAndTheByteOrderMarkGoes) {
  const CodePage gbk(936);
  const struct {
    std::string In;
    std::string Out;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb\r\n\r\nc", "a\r\nb\r\n\r\nc"},
      {"\xEF\xBB\xBF\xE8\xAE\xB8\xE5\x8F\xAF\n", "\xD0\xED\xBF\xC9\r\n"},  // 许可 in GBK
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertLicenceText(c.In, gbk, "licence.txt"), c.Out);
}

TEST(LicenceText, AnUnrepresentableCharacterNamesFileAndLine) {
  try {
    ConvertLicenceText("one\ntwo\r\nthree \xED\x95\x9C\n", CodePage(936), "docs/licence.txt");
    FAIL() << "accepted";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("docs/licence.txt:3:"), std::string::npos)
        << error.what();
  }
}

// An extension does not free a device name, nor does a blank before it or a second extension ("aux
// .txt", "con.txt.bak"); a longer word that merely starts with one, such as "CONSOLE", is usable.
TEST(WindowsName, RefusesWhatWindowsCannotNameAFile) {
  const struct {
    std::string Name;
    bool Usable;
  } cases[] = {
      {"readme.txt", true},
      {"\xE6\x96\x87.txt", true},
      {"con.txt.bak", false},
      {"CONSOLE", true},
      {"a<b", false},
      {"a?", false},
      {"tab\there", false},
      {"dot.", false},
      {"blank ", false},
      {"CON", false},
      {"nul.txt", false},
      {"com7", false},
      {"LPT1.log", false},
      {"aux .txt", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!WindowsNameProblem(c.Name).has_value(), c.Usable) << '"' << c.Name << '"';
}

TEST(InstallPathLimits, FilePathsUpTo259AndFoldersUpTo247BytesFit) {
  const common::LeadByteSet gbk = common::LeadByteSet::ForCodePage(936);
  const std::string dir = "C:\\P";  // 4 bytes
  // With the 4 bytes of `dir`, the folder takes 4 + 1 + folderBytes and the whole path 1 +
  // nameBytes more: file(242, 10) gives 247 and 258.
  const auto file = [&](std::size_t folderBytes, std::size_t nameBytes) {
    // "\" + folder + "\" + name below dir
    return "\\" + std::string(folderBytes, 'd') + "\\" + std::string(nameBytes, 'n');
  };
  EXPECT_FALSE(InstallPathProblem(dir, file(242, 10), gbk));                 // folder 247, file 258
  EXPECT_FALSE(InstallPathProblem(dir, file(242, 11), gbk));                 // file 259
  EXPECT_TRUE(InstallPathProblem(dir, file(242, 12), gbk));                  // file 260
  EXPECT_TRUE(InstallPathProblem(dir, file(243, 1), gbk));                   // folder 248
  EXPECT_FALSE(InstallPathProblem(dir, "\\" + std::string(254, 'n'), gbk));  // no folder: 259
  // Double-byte characters whose second byte is 0x5C are no separators: the folder is "C:\P\d",
  // not 258 bytes long.
  std::string name;
  // 126 characters of two bytes make a name of 252 bytes, so the path has 4 + 3 + 252 = 259 and
  // just fits. If 0x5C counted as a separator, the last one would be the final byte and the folder
  // would seem 258 bytes long.
  for (int i = 0; i < 126; ++i)
    name += "\x96\x5C";
  EXPECT_FALSE(InstallPathProblem(dir, "\\d\\" + name, gbk));
}

}  // namespace
}  // namespace setupkit
