#pragma once
// What the installer window asks of the system, in one place, so that tests can put the window
// on a screen of any resolution, give it any payload and answer its dialogs.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "common/bytes/bytes.h"
#include "platform/desktop_user_open.h"
#include "platform/drive_space.h"
#include "platform/shell_execute.h"
#include "setup/engine/installation_run.h"

namespace setup {

struct WindowServices {
  // The bytes of payload resource `id`, or nothing when the installer lacks it.
  std::function<std::optional<common::ByteView>(int id)> FindResource;
  // The bytes of a picture of the window design; raises an error when missing.
  std::function<common::ByteView(int id)> Artwork;
  std::function<int()> PixelsPerInch;
  std::function<platform::DriveSpace(char letter)> DriveSpace;
  // A new folder of the program's own under the temporary directory, for the licence text;
  // nothing when there is no temporary directory.
  std::function<std::optional<std::string>()> CreateLicenceFolder;
  // The folder dialog: the chosen folder, or "" when cancelled.
  std::function<std::string(HWND owner, const std::string& prompt)> BrowseForFolder;
  std::function<bool(HWND owner, const std::string& path, platform::ShellVerb verb)> ShellOpen;
  // Opens a document through the desktop's shell, as the user at the desktop.
  std::function<platform::DesktopOpen(const std::string& path)> OpenAsDesktopUser;
  // A message box owned by `owner`; the button that closed it (IDOK, IDYES, IDNO, ...).
  std::function<int(HWND owner, const std::string& text, const std::string& caption,
                    unsigned flags)>
      ShowMessageBox;
  std::string ThousandsSeparator = ",";
  // Where the installation run takes its payload and the shell's folders from.
  InstallSources Install;

  // The running module, the screen, the shell and the user's regional settings.
  static WindowServices System();
};

}  // namespace setup
