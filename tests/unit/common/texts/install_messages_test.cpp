/*
 * Checks the installer's messages of several lines, which are put together from localized texts, a
 * directory and sometimes a version. They are bytes in the language's code page, with CR LF
 * between the lines and inserted paths left unconverted. The functions treat an unknown language
 * index differently: InvalidDestinationMessage falls back to Simplified Chinese, while
 * NotEmptyMessage and ReplaceVersionMessage return nothing.
 */
#include "common/texts/install_messages.h"

#include "common/texts/localized_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

// Splits at CR LF and always adds what follows the last break, so n breaks give n + 1 lines and an
// empty text gives one empty line. Searching by bytes works for GBK and Big5 too, because their
// second bytes start at 40 hex and cannot be a CR or LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST(InstallMessages, InvalidDestinationIsThreeLinesInTheLanguage) {
  // 您选择的安装目录不正确，
  const std::string gbkFirst =
      "\xC4\xFA\xD1\xA1\xD4\xF1\xB5\xC4\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC\xB2\xBB\xD5\xFD\xC8"
      "\xB7\xA3\xAC";
  // 您選擇的安裝目錄不正確，
  const std::string big5First =
      "\xB1\x7A\xBF\xEF\xBE\xDC\xAA\xBA\xA6\x77\xB8\xCB\xA5\xD8\xBF\xFD\xA4\xA3\xA5\xBF\xBD"
      "\x54\xA1\x41";
  const struct {
    int language;
    std::string first;
  } cases[] = {
      {0, "The installation directory you chose is not valid,"},
      {1, gbkFirst},
      {2, big5First},
      {7, gbkFirst},  // an index outside the three keeps the Simplified Chinese text
  };
  for (const auto& c : cases) {
    const std::string text = InvalidDestinationMessage(c.language);
    const auto lines = Lines(text);
    // Stops the test before lines[0] is read. Three lines also mean two breaks, so the text is
    // long enough for the substr below.
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0], c.first) << c.language;
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  }
}

TEST(InstallMessages, DestinationTooLongHasItsOwnText) {
  for (int language : {0, 1, 2}) {
    const std::string text = DestinationTooLongMessage(language);
    EXPECT_EQ(Lines(text).size(), 3u) << language;
    // A language that got the other message by mistake would still have three lines, so the texts
    // are compared as well.
    EXPECT_NE(text, InvalidDestinationMessage(language)) << language;
  }
  EXPECT_EQ(Lines(DestinationTooLongMessage(0))[0],
            "The installation directory you chose is too long");
}

TEST(InstallMessages, NotEmptyInEnglishNamesTheDestinationTwice) {
  const auto text = NotEmptyMessage(0, "C:\\Apps\\Tool");
  ASSERT_TRUE(text.has_value());
  // The comparison is exact, including the blank before a comma, the indents and the blank at the
  // very end. The directory appears in the second and the tenth line.
  EXPECT_EQ(*text,
            "The installation directory you choose \r\n"
            "C:\\Apps\\Tool\r\n"
            "already exists and is not empty , please click:\r\n"
            "\r\n"
            "1 . \"Return\" button to return to the previous screen,\r\n"
            "     use the custom installation and select another directory,\r\n"
            "or\r\n"
            "2 . \"Exit\" button to exit this installation,\r\n"
            "     and then manually uninstall the program in the directory,\r\n"
            "or just delete the directory C:\\Apps\\Tool\r\n"
            "before a new installation. ");
}

TEST(InstallMessages, NotEmptyInChineseHasElevenLinesInItsCodePage) {
  // The same bytes are used for the Big5 case, where they belong to another code page; they must
  // come back unchanged there as well.
  const std::string dir = "D:\\\xD6\xD0\\x";  // a GBK name stays as it is
  const struct {
    int language;
    std::string first;
    std::string last;
  } cases[] = {
      {1, "\xC4\xFA\xD1\xA1\xD4\xF1\xB5\xC4\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC",  // 您选择的安装目录
       "\xBA\xF3\xD4\xD9\xBD\xF8\xD0\xD0\xB0\xB2\xD7\xB0\xA1\xA3"},  // 后再进行安装。
      {2, "\xB1\x7A\xBF\xEF\xBE\xDC\xAA\xBA\xA6\x77\xB8\xCB\xA5\xD8\xBF\xFD",  // 您選擇的安裝目錄
       "\xAB\xE1\xA6\x41\xB6\x69\xA6\xE6\xA6\x77\xB8\xCB\xA1\x43"},  // 後再進行安裝。
  };
  for (const auto& c : cases) {
    const auto text = NotEmptyMessage(c.language, dir);
    ASSERT_TRUE(text.has_value());
    const auto lines = Lines(*text);
    ASSERT_EQ(lines.size(), 11u) << "language " << c.language;
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], dir);
    // These are indices from 0, the fourth, sixth and eighth line, which is why the failure text
    // adds 1. The English message has only its fourth line empty.
    for (const std::size_t empty : {3u, 5u, 7u})
      EXPECT_EQ(lines[empty], "") << "line " << empty + 1 << ", language " << c.language;
    // The tenth line names the directory again, with a blank between the Chinese text and the
    // path.
    EXPECT_TRUE(lines[9].ends_with(" " + dir)) << lines[9];
    EXPECT_EQ(lines[10], c.last);
  }
}

TEST(InstallMessages, ReplaceVersionNamesTheVersionWhenThereIsOneAndTheFolder) {
  EXPECT_EQ(*ReplaceVersionMessage(kEnglish, "1.0", "C:\\Tool"),
            "The installed version 1.0 of this product is in C:\\Tool.\r\n"
            "It will be removed before this version is installed.\r\nContinue?");
  // Without a version its blank goes too, so that no double blank is left before "of".
  EXPECT_EQ(*ReplaceVersionMessage(kEnglish, "", "C:\\Tool"),
            "The installed version of this product is in C:\\Tool.\r\n"
            "It will be removed before this version is installed.\r\nContinue?");
  // GBK: 本产品已安装的版本 1.0 位于 C:\Tool。, then the two lines of the table.
  EXPECT_EQ(*ReplaceVersionMessage(kSimplifiedChinese, "1.0", "C:\\Tool"),
            std::string(*LocalizedText(TextId::ReplaceVersionBefore, kSimplifiedChinese)) +
                " 1.0 \xCE\xBB\xD3\xDA C:\\Tool\xA1\xA3\r\n" +
                std::string(*LocalizedText(TextId::ReplaceVersionRemoved, kSimplifiedChinese)) +
                "\r\n\xCA\xC7\xB7\xF1\xBC\xCC\xD0\xF8\xA3\xBF");
  // An unknown language gives no message at all, not one with only the version and folder filled
  // in.
  EXPECT_FALSE(ReplaceVersionMessage(3, "1.0", "C:\\Tool").has_value());
}

TEST(InstallMessages, NoNotEmptyTextForAnotherLanguageIndex) {
  // The two indices lie just outside the range 0 to 2, one on each side.
  EXPECT_FALSE(NotEmptyMessage(3, "C:\\x").has_value());
  EXPECT_FALSE(NotEmptyMessage(-1, "C:\\x").has_value());
}

}  // namespace
}  // namespace common
