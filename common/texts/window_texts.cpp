#include "common/texts/window_texts.h"

#include "common/texts/install_messages.h"
#include "common/texts/localized_texts.h"

namespace common {
namespace {

constexpr std::array<TextRoleFacts, kLastTextRole> kRoles{{
    {TextRole::LicenceAgreement, "licence_agreement", &kLicenceAgreementBox, false},
    {TextRole::LicenceLink, "licence_link", &kLicenceLinkBox, false},
    {TextRole::CustomInstallation, "custom_installation", &kCustomInstallationBox, false},
    {TextRole::InstallationDirectory, "installation_directory", &kInstallationDirectoryBox, false},
    {TextRole::DesktopShortcut, "desktop_shortcut", &kDesktopShortcutBox, false},
    {TextRole::StartMenu, "start_menu", &kStartMenuBox, false},
    {TextRole::InstallationSucceeded, "success", &kInstallationSucceededBox, false},
    {TextRole::Hint, "hint", &kHintBox, false},
    {TextRole::InvalidDestination, "invalid_destination", &kMessageBox, true},
    {TextRole::DestinationTooLong, "destination_too_long", &kMessageBox, true},
    {TextRole::ErrorCaption, "error_caption", nullptr, false},
    {TextRole::DirectoryError, "directory_error", nullptr, false},
    {TextRole::AnotherInstallRunning, "another_install_running", nullptr, false},
    {TextRole::FolderPrompt, "folder_prompt", nullptr, false},
}};

// The row of the built-in table that holds a role's text; the message page's texts have three.
TextId BuiltInRow(TextRole role) {
  switch (role) {
    case TextRole::LicenceAgreement:
      return TextId::LicenceAgreement;
    case TextRole::LicenceLink:
      return TextId::LicenceLink;
    case TextRole::CustomInstallation:
      return TextId::CustomInstallation;
    case TextRole::InstallationDirectory:
      return TextId::InstallationDirectory;
    case TextRole::DesktopShortcut:
      return TextId::DesktopShortcut;
    case TextRole::StartMenu:
      return TextId::StartMenu;
    case TextRole::InstallationSucceeded:
      return TextId::InstallationSucceeded;
    case TextRole::Hint:
      return TextId::Hint;
    case TextRole::ErrorCaption:
      return TextId::ErrorCaption;
    case TextRole::DirectoryError:
      return TextId::DirectoryError;
    case TextRole::AnotherInstallRunning:
      return TextId::AnotherInstallRunning;
    case TextRole::FolderPrompt:
    default:
      return TextId::FolderPrompt;
  }
}

}  // namespace

std::span<const TextRoleFacts> TextRoles() {
  return kRoles;
}

const TextRoleFacts* FactsOf(TextRole role) {
  const auto number = static_cast<std::size_t>(role);
  return number >= 1 && number <= kRoles.size() ? &kRoles[number - 1] : nullptr;
}

std::optional<std::string> BuiltInText(TextRole role, int language) {
  if (language < kEnglish || language > kTraditionalChinese)
    return std::nullopt;
  if (role == TextRole::InvalidDestination)
    return InvalidDestinationMessage(language);
  if (role == TextRole::DestinationTooLong)
    return DestinationTooLongMessage(language);
  return std::string(*LocalizedText(BuiltInRow(role), language));
}

std::optional<std::string> WindowTexts::Text(TextRole role, int language) const {
  if (language < kEnglish || language > kTraditionalChinese)
    return std::nullopt;
  const auto found = overrides_.find({static_cast<std::uint8_t>(language), role});
  if (found != overrides_.end())
    return found->second;
  return BuiltInText(role, language);
}

std::string WindowTexts::TextOrSimplified(TextRole role, int language) const {
  if (auto text = Text(role, language))
    return std::move(*text);
  return *Text(role, kSimplifiedChinese);
}

}  // namespace common
