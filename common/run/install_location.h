#pragma once
// Whether the product's entry in the installed-apps list belongs to the installation being
// removed: the same product installed twice shares the entry's key, and the key names the copy
// that registered last in its InstallLocation. Only that copy's uninstaller may delete it.

#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class EntryDecision {
  Delete,             // InstallLocation names the uninstaller's directory
  AnotherDirectory,   // it names another directory: another installation's entry
  NoInstallLocation,  // no entry, or one without an InstallLocation or with an empty one
};

// Compares two path texts without regard to letter case, as the system compares file names.
using PathTextsEqual = bool (*)(std::wstring_view, std::wstring_view);

// Decides for the entry whose InstallLocation is `installLocation` (nothing when there is no entry
// or no such string) and the uninstaller in `installDir`. Trailing backslashes take no part in the
// comparison ("C:\App\" names C:\App).
EntryDecision DecideUninstallEntry(const std::optional<std::wstring>& installLocation,
                                   std::wstring_view installDir, PathTextsEqual equalIgnoringCase);

}  // namespace common
