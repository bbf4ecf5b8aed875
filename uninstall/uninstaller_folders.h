#pragma once
// The folders the uninstaller works with: its own directory, the allowed roots that every path it
// removes from the manifests must lie below, and the protected folders it never removes whole.

#include <string>
#include <vector>

#include "common/paths/removal_scope.h"

namespace uninstall {

struct UninstallerFolders {
  std::string InstallDir;  // the uninstaller's directory, ending in a backslash
  std::vector<common::RemovalRoot> AllowedRoots;  // listed paths must lie below one of these
  std::vector<std::string> ProtectedFolders;      // the system's and the user's special folders
};

// The directory part of `modulePath`, up to and including its last backslash.
std::string InstallDirOf(const std::string& modulePath);

// The folders of the running uninstaller: its directory, the user's desktop and programs menu
// (where the installer makes shortcuts), and the special folders of the system and the profile.
UninstallerFolders SystemUninstallerFolders();

}  // namespace uninstall
