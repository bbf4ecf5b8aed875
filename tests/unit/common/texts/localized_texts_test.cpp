#include "common/texts/localized_texts.h"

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
    ASSERT_TRUE(text.has_value()) << "language " << c.language;
    EXPECT_EQ(std::string(*text), c.bytes) << "language " << c.language;
  }
}

// The installer window's labels; several Big5 texts hold a trail byte 0x5C (許, 閱, 功), which must
// reach the system unchanged.
TEST(LocalizedTexts, WindowTextsInTheirCodePages) {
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
      {TextId::WindowCaption, "", "\xb0\xb2\xd7\xb0", ""},
  };
  for (const auto& c : cases) {
    const int row = static_cast<int>(c.id);
    EXPECT_EQ(std::string(*LocalizedText(c.id, kEnglish)), c.english) << row;
    EXPECT_EQ(std::string(*LocalizedText(c.id, kSimplifiedChinese)), c.simplified) << row;
    EXPECT_EQ(std::string(*LocalizedText(c.id, kTraditionalChinese)), c.traditional) << row;
  }
}

TEST(LocalizedTexts, NoTextForAnotherLanguageIndex) {
  for (const int language : {-1, 3, 100}) {
    EXPECT_FALSE(LocalizedText(TextId::ErrorCaption, language).has_value()) << language;
    EXPECT_FALSE(LocalizedText(TextId::UninstallShortcutName, language).has_value()) << language;
  }
}

}  // namespace
}  // namespace common
