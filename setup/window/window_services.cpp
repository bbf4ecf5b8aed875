/*
 * Builds the table of system calls that the window uses, bound to the real platform functions.
 * Most entries are callables that ask the system when the window calls them.
 */
#include "setup/window/window_services.h"

#include "platform/dpi.h"
#include "platform/folder_dialog.h"
#include "platform/locale_settings.h"
#include "platform/resources.h"
#include "platform/system_paths.h"

namespace setup {

WindowServices WindowServices::System() {
  WindowServices services;
  // A missing resource becomes nullopt here, because callers treat some payloads as optional;
  // Artwork below opens its resource without this check.
  services.FindResource = [](int id) -> std::optional<common::ByteView> {
    if (!platform::ResourceExists(id))
      return std::nullopt;
    return platform::OpenResource(id);
  };
  services.Artwork = platform::OpenResource;
  services.PixelsPerInch = platform::ScreenPixelsPerInch;
  services.DriveSpace = platform::QueryDriveSpace;
  // The licence opens as the desktop's user, who must be able to read it.
  services.CreateLicenceFolder = [] {
    return platform::CreatePrivateTempFolder("setup-licence-",
                                             platform::TempFolderReaders::UsersMayRead);
  };
  services.BrowseForFolder = platform::BrowseForFolder;
  services.ShellOpen = platform::ShellOpen;
  services.OpenAsDesktopUser = platform::OpenAsDesktopUser;
  services.ShowMessageBox = [](HWND owner, const std::string& text, const std::string& caption,
                               unsigned flags) {
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
  };
  // Stored as a value, unlike the callables: the separator is read once, now, and a later change
  // of the regional settings does not reach the window.
  services.ThousandsSeparator = platform::ThousandsSeparator();
  services.Install = InstallSources::System();
  return services;
}

}  // namespace setup
