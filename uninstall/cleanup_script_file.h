#pragma once
// The clean-up script: written before anything is removed, started as the uninstaller's last act.

#include <memory>
#include <optional>
#include <string>

#include "platform/held_folder.h"
#include "platform/process_start.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

// A written clean-up script, its folder held open from its creation until the script starts.
struct WrittenCleanupScript {
  std::string Path;
  std::unique_ptr<platform::HeldFolder> Folder;
};

// Where the script's folder is made: for an elevated uninstaller, the Windows directory's Temp
// (in the user's temporary directory the user, running unelevated, could rename our folder and
// put another script in its place); else the user's temporary directory. Nothing when it does
// not exist.
std::optional<std::string> CleanupScriptParent(bool elevated);

// Writes the clean-up script into a new folder of its own under CleanupScriptParent(elevated),
// where only administrators (elevated) or also the user (not elevated) may change anything, and
// holds that folder open. Raises SystemError when there is no such directory, no folder can be
// made there or the script cannot be written: without the script the uninstaller's file and the
// installation directory would stay behind a finished window that says all went well.
WrittenCleanupScript WriteCleanupScript(const UninstallerFolders& folders, bool elevated);

// Starts the script written by WriteCleanupScript, hidden, once its folder is found to be still
// the one created, and lets go of the folder, which the script removes at its end. Raises
// SystemError when the folder was moved or replaced, or the script cannot start.
platform::StartedProcess StartCleanupScript(WrittenCleanupScript& script);

}  // namespace uninstall
