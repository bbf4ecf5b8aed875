/*
 * Compares the registered directory with the uninstaller's own, both stripped of trailing
 * backslashes, and answers Delete only on a match.
 */
#include "common/run/install_location.h"

namespace common {
namespace {

std::wstring_view WithoutTrailingBackslashes(std::wstring_view path) {
  while (!path.empty() && path.back() == L'\\')
    path.remove_suffix(1);
  return path;
}

}  // namespace

EntryDecision DecideUninstallEntry(const std::optional<std::wstring>& installLocation,
                                   std::wstring_view installDir, PathTextsEqual equalIgnoringCase) {
  if (!installLocation || installLocation->empty())
    return EntryDecision::NoInstallLocation;
  return equalIgnoringCase(WithoutTrailingBackslashes(*installLocation),
                           WithoutTrailingBackslashes(installDir))
             ? EntryDecision::Delete
             : EntryDecision::AnotherDirectory;
}

}  // namespace common
