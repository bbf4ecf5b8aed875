/*
 * Checks the uninstaller's five texts for the language indexes 0, 1 and 2, byte by byte, and the
 * fallback for other indexes. The Chinese texts are expected in their code page's bytes, not in
 * UTF-8.
 */
#include "common/texts/uninstall_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// Expected bytes from the code pages' published tables, not from the build's conversion.
TEST(UninstallTexts, EachLanguageWithTheTitleInItsPlace) {
  // The title "T" is plain ASCII, so it is the same single byte in each code page. It opens Title
  // and Question2 and, in Chinese, Finished; in English it ends Finished. Question1 and Working do
  // not hold it.
  const struct {
    int language;
    UninstallTexts texts;
  } cases[] = {
      {0,
       {"T Uninstaller", "Are you sure you want to completely remove", "T and all its components?",
        "Uninstalling ......", "Successfully removed T"}},
      {1,
       {"T\xD0\xB6\xD4\xD8\xB3\xCC\xD0\xF2",  // 卸载程序
        "\xC4\xFA\xCA\xC7\xB7\xF1\xC8\xB7\xB6\xA8\xD2\xAA\xCD\xEA\xC8\xAB\xC9\xBE\xB3\xFD",
        "T\xBC\xB0\xC6\xE4\xCB\xF9\xD3\xD0\xD7\xE9\xBC\xFE\xA3\xBF",  // 及其所有组件？
        "\xD5\xFD\xD4\xDA\xD0\xB6\xD4\xD8\xD6\xD0......",             // 正在卸载中
        "T\xD2\xD1\xB3\xC9\xB9\xA6\xC9\xBE\xB3\xFD"}},                // 已成功删除
      {2,
       {"T\xA8\xF8\xB8\xFC\xB5\x7B\xA6\xA1",  // 卸載程式
        "\xB1\x7A\xAC\x4F\xA7\x5F\xBD\x54\xA9\x77\xAD\x6E\xA7\xB9\xA5\xFE\xA7\x52\xB0\xA3",
        "T\xA4\xCE\xA8\xE4\xA9\xD2\xA6\xB3\xB2\xD5\xA5\xF3\xA1\x48",  // 及其所有組件？
        "\xA5\xBF\xA6\x62\xA8\xF8\xB8\xFC\xA4\xA4......",             // 正在卸載中
        "T\xA4\x77\xA6\xA8\xA5\x5C\xA7\x52\xB0\xA3"}},  // 已成功刪除, 功 = A5 5C
  };
  for (const auto& c : cases) {
    const UninstallTexts texts = UninstallTextsFor(c.language, "T");
    EXPECT_EQ(texts.Title, c.texts.Title) << c.language;
    EXPECT_EQ(texts.Question1, c.texts.Question1) << c.language;
    EXPECT_EQ(texts.Question2, c.texts.Question2) << c.language;
    EXPECT_EQ(texts.Working, c.texts.Working) << c.language;
    EXPECT_EQ(texts.Finished, c.texts.Finished) << c.language;
  }
}

TEST(UninstallTexts, AnotherLanguageIndexShowsTheDefaultLanguage) {
  // One index below the range and two above it: each falls back to language 1, not to 0. The two
  // fields compared here both carry the title.
  for (const int language : {-1, 3, 9}) {
    EXPECT_EQ(UninstallTextsFor(language, "T").Title, UninstallTextsFor(1, "T").Title);
    EXPECT_EQ(UninstallTextsFor(language, "T").Finished, UninstallTextsFor(1, "T").Finished);
  }
}

}  // namespace
}  // namespace common
