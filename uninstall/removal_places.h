#pragma once
// Where the uninstaller works: its own directory, the folders it may remove listed paths from,
// and the folders it never removes recursively.

#include <string>
#include <vector>

namespace uninstall {

struct RemovalPlaces {
  std::string InstallDir;                     // the uninstaller's directory, ending in a backslash
  std::vector<std::string> AllowedRoots;      // listed paths must lie below one of these
  std::vector<std::string> ProtectedFolders;  // the system's and the user's special folders
};

// The directory part of `modulePath`, up to and including its last backslash.
std::string InstallDirOf(const std::string& modulePath);

// The places of the running uninstaller: its directory, the user's desktop and programs menu
// (where the installer makes shortcuts), and the special folders of the system and the profile.
RemovalPlaces SystemRemovalPlaces();

}  // namespace uninstall
