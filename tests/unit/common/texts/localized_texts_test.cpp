/*
 * Checks that LocalizedText returns every text in the code page of its language: 936 for
 * Simplified and 950 for Traditional Chinese, plain ASCII for English. Two kinds of test complete
 * each other. Byte strings written by hand pin chosen rows without trusting a converter, and,
 * outside Windows, every row of the table is converted back by iconv and compared with its source
 * text. An index outside the three languages yields no text, which differs from a row whose text
 * is empty.
 */
#include "common/texts/localized_texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace common {
namespace {

// Expected bytes from the code pages' published tables, not from the build's conversion.
TEST(LocalizedTexts, EachLanguageInItsCodePage) {
  // The bytes are written as escapes, so the expectation does not depend on the encoding in which
  // the compiler reads or stores string literals.
  const struct {
    TextId id;
    int language;
    std::string bytes;
  } cases[] = {
      {TextId::ErrorCaption, kEnglish, "Error"},
      {TextId::ErrorCaption, kSimplifiedChinese, "\xB4\xED\xCE\xF3"},   // 错误
      {TextId::ErrorCaption, kTraditionalChinese, "\xBF\xF9\xBB\x7E"},  // 錯誤, trail byte 0x7E
      {TextId::UninstallShortcutName, kEnglish, "Remove"},
      {TextId::UninstallShortcutName, kSimplifiedChinese, "\xD0\xB6\xD4\xD8"},   // 卸载
      {TextId::UninstallShortcutName, kTraditionalChinese, "\xA8\xF8\xB8\xFC"},  // 卸載
      {TextId::DirectoryError, kEnglish, "Error when create directory"},
      {TextId::DirectoryError, kSimplifiedChinese,
       "\xB4\xB4\xBD\xA8\xC4\xBF\xC2\xBC\xB4\xED\xCE\xF3"},  // 创建目录错误
      {TextId::DirectoryError, kTraditionalChinese,
       "\xB3\xD0\xAB\xD8\xA5\xD8\xBF\xFD\xBF\xF9\xBB\x7E"},  // 創建目錄錯誤
  };
  for (const auto& c : cases) {
    const auto text = LocalizedText(c.id, c.language);
    // The optional is dereferenced next, so a missing text has to end the test here.
    ASSERT_TRUE(text.has_value()) << "language " << c.language;
    EXPECT_EQ(std::string(*text), c.bytes) << "language " << c.language;
  }
}

// The installer window's labels; several Big5 texts hold a trail byte 0x5C (許, 閱, 功), which must
// reach the system unchanged.
TEST(LocalizedTexts, WindowTextsInTheirCodePages) {
  // Blanks and commas at the ends belong to the texts and are compared too. The three space texts
  // keep theirs in each language, while FolderPrompt ends in a blank in English only.
  const struct {
    TextId id;
    std::string english, simplified, traditional;
  } cases[] = {
      {TextId::LicenceLink, "The License Agreement",
       "\xa1\xb6\xc8\xed\xbc\xfe\xd0\xed\xbf\xc9\xd0\xad\xd2\xe9\xa1\xb7",
       "\xa1\x6d\xb3\x6e\xc5\xe9\xb3\x5c\xa5\x69\xa8\xf3\xa9\x77\xa1\x6e"},
      {TextId::LicenceAgreement, "I have read and agree to",
       "\xce\xd2\xd2\xd1\xd4\xc4\xb6\xc1\xb2\xa2\xcd\xac\xd2\xe2",
       "\xa7\xda\xa4\x77\xbe\x5c\xc5\xaa\xa8\xc3\xa6\x50\xb7\x4e"},
      {TextId::CustomInstallation, "Custom Installation",
       "\xd7\xd4\xb6\xa8\xd2\xe5\xb0\xb2\xd7\xb0", "\xa6\xdb\xa9\x77\xb8\x71\xa6\x77\xb8\xcb"},
      {TextId::DiskSpace, "Disk space", "\xb4\xc5\xc5\xcc\xbf\xd5\xbc\xe4",
       "\xba\xcf\xba\xd0\xaa\xc5\xb6\xa1"},
      {TextId::InstallationDirectory, "Installation directory", "\xb0\xb2\xd7\xb0\xc4\xbf\xc2\xbc",
       "\xa6\x77\xb8\xcb\xa5\xd8\xbf\xfd"},
      {TextId::DesktopShortcut, "Create desktop shortcut",
       "\xb4\xb4\xbd\xa8\xd7\xc0\xc3\xe6\xbf\xec\xbd\xdd\xbc\xfc",
       "\xb3\xd0\xab\xd8\xae\xe0\xad\xb1\xa7\xd6\xb1\xb6\xc1\xe4"},
      {TextId::StartMenu, "Create Start Menu", "\xb4\xb4\xbd\xa8\xbf\xaa\xca\xbc\xb2\xcb\xb5\xa5",
       "\xb3\xd0\xab\xd8\xb6\x7d\xa9\x6c\xb5\xe6\xb3\xe6"},
      {TextId::Hint, "Hint", "\xcc\xe1\xca\xbe", "\xb4\xa3\xa5\xdc"},
      {TextId::InstallationSucceeded, "Installation successed", "\xb0\xb2\xd7\xb0\xb3\xc9\xb9\xa6",
       "\xa6\x77\xb8\xcb\xa6\xa8\xa5\x5c"},
      {TextId::SpaceRequired, "Space required for installation ",
       "\xb0\xb2\xd7\xb0\xd0\xe8\xd2\xaa\xbf\xd5\xbc\xe4 ",
       "\xa6\x77\xb8\xcb\xbb\xdd\xad\x6e\xaa\xc5\xb6\xa1 "},
      {TextId::SpaceDiskTotal, ", disk space ", ", \xb4\xc5\xc5\xcc\xbf\xd5\xbc\xe4 ",
       ", \xba\xcf\xba\xd0\xaa\xc5\xb6\xa1 "},
      {TextId::SpaceDiskFree, "MB, free space ", "MB, \xca\xa3\xd3\xe0\xbf\xd5\xbc\xe4 ",
       "MB, \xb3\xd1\xbe\x6c\xaa\xc5\xb6\xa1 "},
      {TextId::FolderPrompt, "Please select the path : ",
       "\xc7\xeb\xd1\xa1\xd4\xf1\xc2\xb7\xbe\xb6:", "\xbd\xd0\xbf\xef\xbe\xdc\xb8\xf4\xae\x7c:"},
      {TextId::WindowCaption, "Setup", "\xb0\xb2\xd7\xb0", "\xa6\x77\xb8\xcb"},
  };
  for (const auto& c : cases) {
    // The number of the enumerator identifies the failing row, since the cases hold no printable
    // name.
    const int row = static_cast<int>(c.id);
    EXPECT_EQ(std::string(*LocalizedText(c.id, kEnglish)), c.english) << row;
    EXPECT_EQ(std::string(*LocalizedText(c.id, kSimplifiedChinese)), c.simplified) << row;
    EXPECT_EQ(std::string(*LocalizedText(c.id, kTraditionalChinese)), c.traditional) << row;
  }
}

// Texts that mix ASCII with double-byte characters (quotes, dots, Big5 trail bytes that are ASCII
// letters) and rows that exist in Simplified Chinese only.
TEST(LocalizedTexts, MixedAndOneLanguageRowsInTheirCodePages) {
  // A hex escape takes in all hex digits that follow it, so a trail byte such as 'A' is written
  // \x41 here; as a plain letter it would be read as part of the byte before it.
  const struct {
    TextId id;
    std::string simplified, traditional;
  } cases[] = {
      {TextId::NotEmpty5,
       "1."
       "\"\xB7\xB5\xBB\xD8\"\xB0\xB4\xC5\xA5\xBB\xD8\xB5\xBD\xC9\xCF\xD2\xBB\xBD\xE7\xC3\xE6\xA3"
       "\xAC\xCA"
       "\xB9\xD3\xC3\xD7\xD4\xB6\xA8\xD2\xE5\xB0\xB2\xD7\xB0\xD1\xA1\xD4\xF1\xC1\xED\xCD\xE2\xD2"
       "\xBB\xB8"
       "\xF6\xC4\xBF\xC2\xBC\xA3\xAC",
       "1."
       "\"\xAA\xF0\xA6\x5E\"\xAB\xF6\xB6\x73\xA6\x5E\xA8\xEC\xA4\x57\xA4\x40\xA4\xB6\xAD\xB1\xA1"
       "\x41\xA8"
       "\xCF\xA5\xCE\xA6\xDB\xA9\x77\xB8\x71\xA6\x77\xB8\xCB\xBF\xEF\xBE\xDC\xA5\x74\xA5\x7E\xA4"
       "\x40\xAD"
       "\xD3\xA5\xD8\xBF\xFD\xA1\x41"},
      {TextId::NotEmpty11, "\xBA\xF3\xD4\xD9\xBD\xF8\xD0\xD0\xB0\xB2\xD7\xB0\xA1\xA3",
       "\xAB\xE1\xA6\x41\xB6\x69\xA6\xE6\xA6\x77\xB8\xCB\xA1\x43"},  // trail bytes 'A', 'i', 'C'
      {TextId::Uninstalling, "\xD5\xFD\xD4\xDA\xD0\xB6\xD4\xD8\xD6\xD0......",
       "\xA5\xBF\xA6\x62\xA8\xF8\xB8\xFC\xA4\xA4......"},
      {TextId::RemovedAfterTitle, "\xD2\xD1\xB3\xC9\xB9\xA6\xC9\xBE\xB3\xFD",
       "\xA4\x77\xA6\xA8\xA5\x5C\xA7\x52\xB0\xA3"},
      {TextId::InvalidDestination1,
       "\xC4\xFA\xD1\xA1\xD4\xF1\xB5\xC4\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC\xB2\xBB\xD5\xFD\xC8\xB7"
       "\xA3\xAC",
       "\xB1\x7A\xBF\xEF\xBE\xDC\xAA\xBA\xA6\x77\xB8\xCB\xA5\xD8\xBF\xFD\xA4\xA3\xA5\xBF\xBD\x54"
       "\xA1\x41"},  // 您選擇的安裝目錄不正確，
      {TextId::ManifestsMissing,
       "\xB7\xB4\xB0\xB2\xD7\xB0\xC1\xD0\xB1\xED\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA", ""},
      {TextId::RemovedBeforeTitle, "", ""},
  };
  for (const auto& c : cases) {
    const int row = static_cast<int>(c.id);
    // A row without a text in this language holds an empty string. LocalizedText must still return
    // a value for it, as the result is dereferenced unchecked.
    EXPECT_EQ(std::string(*LocalizedText(c.id, kSimplifiedChinese)), c.simplified) << row;
    EXPECT_EQ(std::string(*LocalizedText(c.id, kTraditionalChinese)), c.traditional) << row;
  }
}

#ifndef _WIN32
// `bytes` in code page `code_page` as UTF-8, through the C library's iconv; nothing when a byte
// sequence is no character of that code page.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, unsigned code_page) {
  // Builds the name by which iconv knows the code page: 936 becomes CP936.
  const std::string name = "CP" + std::to_string(code_page);
  // The target encoding comes first, the source second.
  const iconv_t handle = iconv_open("UTF-8", name.c_str());
  // iconv_open reports failure as -1 cast to a handle, not as null. The test must come before the
  // unique_ptr takes the handle, or iconv_close would be called on an invalid one.
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    // Records a failure without ending the caller, so a converter missing on the machine can be
    // told from bytes that do not convert.
    ADD_FAILURE() << "iconv has no " << name;
    return std::nullopt;
  }
  // Closes the converter on every way out from here on, including the early return for bad input.
  const std::unique_ptr<void, int (*)(iconv_t)> converter(handle, iconv_close);
  // iconv takes a pointer to non-const characters, so it works on a copy of the view.
  std::string in(bytes);
  // Four bytes for each input byte always suffice: one input byte yields at most one character,
  // and UTF-8 needs at most four bytes for it. So a failure below cannot come from a full buffer.
  std::string utf8(bytes.size() * 4, '\0');
  char* in_next = in.data();
  std::size_t in_left = in.size();
  char* out_next = utf8.data();
  std::size_t out_left = utf8.size();
  // iconv moves both pointers and counts both lengths down as it goes. It returns -1 for an
  // invalid sequence and also for a lead byte left without its second byte at the end.
  if (iconv(converter.get(), &in_next, &in_left, &out_next, &out_left) ==
      static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  // out_left is the room not used. For B4 ED CE F3 the buffer has 16 bytes, two characters take 6,
  // and 16 - 10 leaves a length of 6. An empty text gives an empty string, which the empty rows
  // need.
  utf8.resize(utf8.size() - out_left);
  return utf8;
}

// Every Chinese text the programs hold reads back through iconv as the table wrote it. Under Wine,
// tests/win/engine/localized_texts_test.cpp reads them back through Windows' own code pages.
TEST(LocalizedTexts, EveryChineseTextReadsBackAsTheTableWroteIt) {
  // The table macro is expanded once more with a row macro of this test, so a row added to the
  // table is checked without a change here. #id turns the enumerator's name into the text shown on
  // failure.
  const struct {
    TextId id;
    const char* name;
    std::string_view simplified, traditional;
  } rows[] = {
#define SETUPKIT_TABLE_ROW(id, english, simplified, traditional) \
  {TextId::id, #id, simplified, traditional},
      SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_TABLE_ROW)
#undef SETUPKIT_TABLE_ROW
  };
  for (const auto& row : rows) {
    // A failed conversion returns nothing, and an empty optional is unequal to any text, even an
    // empty one, so it always fails the comparison.
    EXPECT_EQ(CodePageToUtf8(*LocalizedText(row.id, kSimplifiedChinese), 936), row.simplified)
        << row.name;
    EXPECT_EQ(CodePageToUtf8(*LocalizedText(row.id, kTraditionalChinese), 950), row.traditional)
        << row.name;
  }
}
#endif

TEST(LocalizedTexts, NoTextForAnotherLanguageIndex) {
  // -1 and 3 are the nearest indices outside the languages and 100 is far beyond; a lookup without
  // a range check would read past the row.
  for (const int language : {-1, 3, 100}) {
    EXPECT_FALSE(LocalizedText(TextId::ErrorCaption, language).has_value()) << language;
    EXPECT_FALSE(LocalizedText(TextId::UninstallShortcutName, language).has_value()) << language;
  }
}

}  // namespace
}  // namespace common
