/*
 * Checks which text the installer's window shows for a role and a language. WindowTexts is built
 * with or without a vendor's overrides, and its two lookups are compared with the tables of
 * built-in texts. Text answers for exactly the language asked for, and TextOrSimplified puts
 * Simplified Chinese in place of a language it does not know. The last test ties each role to its
 * built-in text and checks the numbering of the roles.
 */
#include "common/texts/window_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/texts/install_messages.h"
#include "common/texts/localized_texts.h"

namespace common {
namespace {

// An override is keyed by language and role together. The success text is overridden in two
// languages, so the Traditional Chinese row must still give the built-in one, and the override of
// InvalidDestination in Traditional Chinese must leave the English message alone.
TEST(WindowTexts, TheVendorsWordsReplaceTheBuiltInOnesOfTheirLanguageOnly) {
  const WindowTexts texts(TextOverrides{
      {{kEnglish, TextRole::InstallationSucceeded}, "Installation complete"},
      {{kSimplifiedChinese, TextRole::InstallationSucceeded}, "\xCD\xEA\xB3\xC9"},  // 完成
      {{kTraditionalChinese, TextRole::InvalidDestination}, "line 1\r\nline 2"},
  });
  const struct {
    TextRole Role;
    int Language;
    std::string Expected;
  } cases[] = {
      {TextRole::InstallationSucceeded, kEnglish, "Installation complete"},
      {TextRole::InstallationSucceeded, kSimplifiedChinese, "\xCD\xEA\xB3\xC9"},
      {TextRole::InstallationSucceeded, kTraditionalChinese,
       std::string(*LocalizedText(TextId::InstallationSucceeded, kTraditionalChinese))},
      {TextRole::InvalidDestination, kTraditionalChinese, "line 1\r\nline 2"},
      {TextRole::InvalidDestination, kEnglish, InvalidDestinationMessage(kEnglish)},
      {TextRole::ErrorCaption, kEnglish, "Error"},
  };
  for (const auto& c : cases) {
    // Role and language are traced as numbers, so that a failing row can be told from the others
    // in the table.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Role)) + " in " + std::to_string(c.Language));
    EXPECT_EQ(texts.Text(c.Role, c.Language), c.Expected);
  }
  // The languages run from kEnglish to kTraditionalChinese, 0 to 2. For 3, one past the last, Text
  // gives no value, although the role has both overrides and built-in texts.
  EXPECT_EQ(texts.Text(TextRole::InstallationSucceeded, 3), std::nullopt);
}

// The texts shown whatever the language fall back to Simplified Chinese, the vendor's included.
TEST(WindowTexts, AnUnknownLanguageShowsSimplifiedChinese) {
  const WindowTexts builtIn;
  EXPECT_EQ(builtIn.TextOrSimplified(TextRole::DestinationTooLong, 7),
            DestinationTooLongMessage(kSimplifiedChinese));
  EXPECT_EQ(builtIn.TextOrSimplified(TextRole::FolderPrompt, -1),
            *LocalizedText(TextId::FolderPrompt, kSimplifiedChinese));
  // A single vendor text in Simplified Chinese separates the two paths: language 5 falls back to
  // it and gets "P", while English is known and keeps its own built-in prompt.
  const WindowTexts vendor(TextOverrides{{{kSimplifiedChinese, TextRole::FolderPrompt}, "P"}});
  EXPECT_EQ(vendor.TextOrSimplified(TextRole::FolderPrompt, 5), "P");
  EXPECT_EQ(vendor.TextOrSimplified(TextRole::FolderPrompt, kEnglish),
            *LocalizedText(TextId::FolderPrompt, kEnglish));
}

// The built-in text of every role is the one the window showed before roles existed.
TEST(WindowTexts, EachRoleHasItsBuiltInText) {
  const struct {
    TextRole Role;
    TextId Row;
  } rows[] = {
      {TextRole::LicenceAgreement, TextId::LicenceAgreement},
      {TextRole::LicenceLink, TextId::LicenceLink},
      {TextRole::CustomInstallation, TextId::CustomInstallation},
      {TextRole::InstallationDirectory, TextId::InstallationDirectory},
      {TextRole::DesktopShortcut, TextId::DesktopShortcut},
      {TextRole::StartMenu, TextId::StartMenu},
      {TextRole::InstallationSucceeded, TextId::InstallationSucceeded},
      {TextRole::Hint, TextId::Hint},
      {TextRole::ErrorCaption, TextId::ErrorCaption},
      {TextRole::DirectoryError, TextId::DirectoryError},
      {TextRole::AnotherInstallRunning, TextId::AnotherInstallRunning},
      {TextRole::FolderPrompt, TextId::FolderPrompt},
  };
  // InvalidDestination and DestinationTooLong are compared apart from the table because their
  // texts come from message functions and not from a TextId row.
  for (int language = kEnglish; language <= kTraditionalChinese; ++language) {
    for (const auto& row : rows)
      EXPECT_EQ(BuiltInText(row.Role, language), *LocalizedText(row.Row, language));
    EXPECT_EQ(BuiltInText(TextRole::InvalidDestination, language),
              InvalidDestinationMessage(language));
    EXPECT_EQ(BuiltInText(TextRole::DestinationTooLong, language),
              DestinationTooLongMessage(language));
  }
  // Every role once, by its number, with the description's key.
  ASSERT_EQ(TextRoles().size(), kLastTextRole);
  // Role numbers start at 1 and have no gaps. Both neighbours of the range, 0 and kLastTextRole +
  // 1, must give a null pointer and not the facts of another role.
  for (std::uint8_t number = 1; number <= kLastTextRole; ++number)
    EXPECT_EQ(FactsOf(static_cast<TextRole>(number))->Role, static_cast<TextRole>(number));
  EXPECT_EQ(FactsOf(static_cast<TextRole>(0)), nullptr);
  EXPECT_EQ(FactsOf(static_cast<TextRole>(kLastTextRole + 1)), nullptr);
  EXPECT_EQ(FactsOf(TextRole::InstallationSucceeded)->Key, "success");
}

}  // namespace
}  // namespace common
