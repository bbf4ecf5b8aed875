#pragma once
// The clean-up script: written before anything is removed, started as the uninstaller's last act.

#include <string>

#include "platform/process_start.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

// Writes the clean-up script into a new private folder under the temporary directory and returns
// its path. Raises SystemError when there is no temporary directory, no folder can be made there
// or the script cannot be written: without the script the uninstaller's file and the installation
// directory would stay behind a finished window that says all went well.
std::string WriteCleanupScript(const UninstallerFolders& folders);

// Starts the script written by WriteCleanupScript, hidden. Raises SystemError when it cannot.
platform::StartedProcess StartCleanupScript(const std::string& scriptPath);

}  // namespace uninstall
