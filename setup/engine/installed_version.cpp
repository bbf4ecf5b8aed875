#include "setup/engine/installed_version.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "common/format/installer_layout.h"
#include "common/paths/path_rules.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "setup/engine/install_error.h"

namespace setup {
namespace {

// How often the wait for the folder looks at it again.
constexpr DWORD kFolderPollMs = 100;

// Whether every part of `dir` after its drive is a plain folder name: none empty, "." or "..",
// and no forward slash, so that the folder it names is the one it reads as.
bool HasPlainParts(std::wstring_view dir) {
  if (dir.find(L'/') != std::wstring_view::npos)
    return false;
  std::size_t start = 3;  // after "X:\"
  while (start <= dir.size()) {
    const std::size_t end = std::min(dir.find(L'\\', start), dir.size());
    const std::wstring_view part = dir.substr(start, end - start);
    if (part.empty() || part == L"." || part == L"..")
      return false;
    start = end + 1;
  }
  return true;
}

// The folder `location` names, without trailing separator, when it is a destination this
// installer would accept and the ANSI code page names it exactly; nothing otherwise.
std::optional<std::string> TrustedFolder(std::wstring location) {
  while (location.size() > 3 && location.back() == L'\\')
    location.pop_back();
  const std::string ansi = platform::WideToAnsi(location);
  if (platform::AnsiToWide(ansi) != location || !common::IsValidDestination(ansi) ||
      !HasPlainParts(location))
    return std::nullopt;
  return ansi;
}

// Whether `command` is `"<dir>\unInstall.exe" /S`, the folder and names compared without regard
// to letter case.
bool IsQuietUninstallOf(std::wstring_view command, std::string_view dir) {
  if (command.size() < 2 || command.front() != L'"')
    return false;
  const std::size_t close = command.find(L'"', 1);
  if (close == std::wstring_view::npos)
    return false;
  const std::wstring expected = platform::AnsiToWide(std::string(dir)) + L"\\" +
                                platform::AnsiToWide(common::kUninstallerFile);
  return platform::EqualPathsIgnoringCase(command.substr(1, close - 1), expected) &&
         platform::EqualPathsIgnoringCase(command.substr(close + 1), L" /S");
}

// Whether `dir` is gone or empty; a folder that cannot be listed counts as not yet empty.
bool FolderCleared(const std::string& dir) {
  try {
    return platform::DirectoryIsEmpty(dir);
  } catch (const platform::SystemError&) {
    return false;
  }
}

}  // namespace

std::optional<InstalledVersion> FindInstalledVersion(const std::string& id,
                                                     const EntryStringLookup& lookup,
                                                     common::RunLog& log) {
  const std::optional<std::wstring> location = lookup(id, "InstallLocation");
  const std::optional<std::wstring> quiet = lookup(id, "QuietUninstallString");
  if (!location && !quiet)
    return std::nullopt;
  const std::optional<std::string> dir = location ? TrustedFolder(*location) : std::nullopt;
  if (!dir || !quiet || !IsQuietUninstallOf(*quiet, *dir)) {
    log.Line("installed version: the entry of " + id +
             " names no installation folder with its own quiet uninstaller; not replaced");
    return std::nullopt;
  }
  const std::optional<std::wstring> version = lookup(id, "DisplayVersion");
  InstalledVersion installed{.InstallDir = *dir,
                             .Uninstaller = *dir + "\\" + common::kUninstallerFile,
                             .Version = version ? platform::WideToAnsi(*version) : ""};
  log.Line("installed version: " + (installed.Version.empty() ? "?" : installed.Version) + " in " +
           installed.InstallDir);
  return installed;
}

void RemoveInstalledVersion(const InstalledVersion& installed, const UninstallerRunner& run,
                            std::chrono::milliseconds folderWait, InstallView& view,
                            common::RunLog& log) {
  const std::string& dir = installed.InstallDir;
  if (FolderCleared(dir)) {
    log.Line("installed version: " + dir + " is empty or gone already");
    return;
  }
  const std::string commandLine = "\"" + installed.Uninstaller + "\" /S";
  log.Line("removing the installed version: " + commandLine);
  unsigned long code = 0;
  try {
    code = run(installed.Uninstaller, commandLine, [&view] { view.ProcessPendingMessages(); });
  } catch (const platform::SystemError& error) {
    throw InstallError(FailureKind::RemovalFailed,
                       "cannot remove the installed version in " + dir + ": " + error.what());
  }
  if (code != 0) {
    throw InstallError(FailureKind::RemovalFailed, "cannot remove the installed version in " + dir +
                                                       ": its uninstaller ended with code " +
                                                       std::to_string(code));
  }
  // The clean-up script empties the folder and then removes it whole, files and all: a folder
  // that is merely empty may still go, with whatever was written into it meanwhile. The run waits
  // for it to be gone; one still there, empty, once the wait is over is left by a script that
  // has ended, and is used.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(folderWait.count());
  while (platform::DirectoryExists(dir)) {
    if (GetTickCount64() >= deadline) {
      if (!FolderCleared(dir)) {
        throw InstallError(FailureKind::RemovalFailed,
                           "cannot remove the installed version: " + dir + " is not empty " +
                               std::to_string(folderWait.count()) +
                               " ms after its uninstaller ended");
      }
      log.Line("installed version removed: " + dir + " is left empty");
      return;
    }
    view.ProcessPendingMessages();
    Sleep(kFolderPollMs);
  }
  log.Line("installed version removed: " + dir);
}

}  // namespace setup
