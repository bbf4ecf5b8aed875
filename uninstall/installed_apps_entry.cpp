/*
 * Reads the entry's InstallLocation, compares it with the uninstaller's own directory, and deletes
 * the entry only on a match. Each decision about a non-empty id ends in one log line.
 */
#include "uninstall/installed_apps_entry.h"

#include <optional>

#include "common/run/install_location.h"
#include "platform/code_page.h"
#include "platform/registry.h"

namespace uninstall {

void RemoveInstalledAppsEntry(const std::string& registrationId, const std::string& installDir,
                              common::RunLog& log) {
  if (registrationId.empty())
    return;
  const std::string key = "HKLM\\" + platform::UninstallEntryPath(registrationId);
  const std::optional<std::wstring> location =
      platform::ReadUninstallEntryString(registrationId, "InstallLocation");
  // The stored location is wide text, so installDir is converted from the ANSI code page first;
  // case does not matter in the comparison.
  switch (common::DecideUninstallEntry(location, platform::AnsiToWide(installDir),
                                       platform::EqualPathsIgnoringCase)) {
    case common::EntryDecision::Delete:
      // False means the key vanished between the read above and this call, which is logged and not
      // treated as an error.
      if (platform::DeleteUninstallEntry(registrationId))
        log.Line("removed registry key " + key);
      else
        log.Line("passed over registry key " + key + ": gone before it was deleted");
      return;
    case common::EntryDecision::AnotherDirectory:
      log.Line("left registry key " + key + ": its InstallLocation " +
               platform::WideToAnsi(*location) + " is another installation");
      return;
    case common::EntryDecision::NoInstallLocation:
      log.Line("passed over registry key " + key + ": no such key or no InstallLocation in it");
      return;
  }
}

}  // namespace uninstall
