/*
 * Gathers the folder lists that bound a removal. SystemUninstallerFolders takes the install
 * directory from the running module's path, makes it the first allowed root, then asks the shell
 * for the other roots and for the protected folders. A folder that the shell does not report is
 * left out of its list.
 */
#include "uninstall/uninstaller_folders.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shlobj.h>

#include <utility>

#include "common/bytes/dbcs.h"
#include "platform/code_page.h"
#include "platform/shell_folders.h"
#include "platform/system_paths.h"

namespace uninstall {

std::string InstallDirOf(const std::string& modulePath) {
  return common::SplitPath(modulePath, platform::AnsiLeadBytes()).Directory;
}

UninstallerFolders SystemUninstallerFolders() {
  UninstallerFolders folders;
  folders.InstallDir = InstallDirOf(platform::ModulePath());
  folders.AllowedRoots.push_back({folders.InstallDir, common::RemovalRootKind::InstallDir});
  for (const auto& [folder, kind] :
       {std::pair{platform::kDesktopFolder, common::RemovalRootKind::Desktop},
        std::pair{platform::kProgramsFolder, common::RemovalRootKind::Programs}}) {
    // Skipping an absent folder keeps an empty path from becoming a root.
    if (auto path = platform::SpecialFolderPath(folder))
      folders.AllowedRoots.push_back({std::move(*path), kind});
  }
  // Folders whose loss would break the system or the user's profile.
  for (const int folder :
       {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86,
        CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROFILE, CSIDL_DESKTOPDIRECTORY,
        CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL, CSIDL_COMMON_DOCUMENTS, CSIDL_PROGRAMS,
        CSIDL_COMMON_PROGRAMS, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_COMMON_APPDATA}) {
    if (auto path = platform::SpecialFolderPath(folder))
      folders.ProtectedFolders.push_back(std::move(*path));
  }
  return folders;
}

}  // namespace uninstall
