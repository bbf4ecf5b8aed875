/*
 * Checks the lookup of a text by id and language index: the result must hold the exact bytes of
 * that language's code page, and an unknown index must give no text. Expected values are byte
 * escapes, so they do not depend on the encoding the compiler assumes for string literals.
 */
#include "common/localized_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// Expected bytes from the code pages' published tables, not from the build's conversion.
TEST(LocalizedTexts, EachLanguageInItsCodePage) {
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
    // The result is an optional, so the test must stop here when it is empty; the next line
    // dereferences it.
    ASSERT_TRUE(text.has_value()) << "language " << c.language;
    EXPECT_EQ(std::string(*text), c.bytes) << "language " << c.language;
  }
}

// The valid indexes are 0 to 2, so -1 and 3 probe just outside both ends.
TEST(LocalizedTexts, NoTextForAnotherLanguageIndex) {
  for (const int language : {-1, 3, 100}) {
    EXPECT_FALSE(LocalizedText(TextId::ErrorCaption, language).has_value()) << language;
    EXPECT_FALSE(LocalizedText(TextId::UninstallShortcutName, language).has_value()) << language;
  }
}

}  // namespace
}  // namespace common
