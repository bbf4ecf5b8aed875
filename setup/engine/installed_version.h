#pragma once
// An installed version of the product this installer registers: found by its installed-apps
// entry, and removed by its own uninstaller before the new version is written in its place.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/run/run_log.h"
#include "setup/engine/install_view.h"

namespace setup {

// The string value `name` of the installed-apps entry `id`; nothing when either is missing.
using EntryStringLookup =
    std::function<std::optional<std::wstring>(const std::string& id, const std::string& name)>;
// Runs the program `programPath` with the whole `commandLine`, waits for it to end and returns
// its exit code, calling `whileWaiting` now and then; raises SystemError when it cannot start.
using UninstallerRunner =
    std::function<unsigned long(const std::string& programPath, std::string commandLine,
                                const std::function<void()>& whileWaiting)>;

struct InstalledVersion {
  std::string InstallDir;   // ANSI, without trailing separator
  std::string Uninstaller;  // InstallDir's unInstall.exe
  std::string Version;      // DisplayVersion in the ANSI code page; may be empty
};

// The installed version registered under `id`, or nothing. An entry is trusted only when its
// InstallLocation is a valid destination that the ANSI code page can name and its
// QuietUninstallString is exactly that folder's quoted unInstall.exe followed by /S (letter case
// aside): whatever else the entry says is not run. An entry that is there and not trusted is
// logged and taken as no installed version, so that its folder is refused as any other.
std::optional<InstalledVersion> FindInstalledVersion(const std::string& id,
                                                     const EntryStringLookup& lookup,
                                                     common::RunLog& log);

// Runs the installed version's uninstaller silently, waits for it to end, then for its folder to
// be gone (its clean-up script removes the folder a few seconds after the uninstaller ends), for
// at most `folderWait`; a folder still there then is accepted when it is empty. Raises
// InstallError of kind RemovalFailed, naming the folder, when the uninstaller cannot run or ends
// with a code other than 0, or the folder still holds something after the wait. A folder empty
// or gone already is left as it is, and no uninstaller runs.
void RemoveInstalledVersion(const InstalledVersion& installed, const UninstallerRunner& run,
                            std::chrono::milliseconds folderWait, InstallView& view,
                            common::RunLog& log);

}  // namespace setup
