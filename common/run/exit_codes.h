#pragma once
// The exit codes of both programs: one per cause, in every mode. Where Windows Installer or the
// system already has a code for a cause, it is that code, so deployment tools read it without a
// mapping of their own.

#include <span>
#include <string_view>

namespace common {

enum class ExitCode : int {
  Success = 0,
  DiskFull = 112,                // ERROR_DISK_FULL: the destination's drive has too little room
  DestinationNotEmpty = 145,     // ERROR_DIR_NOT_EMPTY: the destination holds files already
  DestinationTooLong = 206,      // ERROR_FILENAME_EXCED_RANGE: a path below it would be too long
  DestinationInvalid = 267,      // ERROR_DIRECTORY: no valid destination (drive, root, form)
  Cancelled = 1602,              // ERROR_INSTALL_USEREXIT: the user ended the program first
  Failed = 1603,                 // ERROR_INSTALL_FAILURE: an error stopped the run
  NotInstalled = 1605,           // ERROR_UNKNOWN_PRODUCT: the uninstaller finds no manifests
  AnotherInstallRunning = 1618,  // ERROR_INSTALL_ALREADY_RUNNING: same product, another setup
  DamagedInstaller = 1620,       // ERROR_INSTALL_PACKAGE_INVALID: payload missing or damaged
  OldVersionNotRemoved = 1638,   // ERROR_PRODUCT_VERSION: the installed version stays, not replaced
  BadCommandLine = 1639,         // ERROR_INVALID_COMMAND_LINE: unknown or malformed switch
};

// One row of the documented table: the code, what it means, the name winget gives the cause
// in a manifest's ExpectedReturnCodes (empty for success), and whether the installer, the
// uninstaller or both end with it.
struct ExitCodeInfo {
  ExitCode Code;
  std::string_view Meaning;
  std::string_view WingetResponse;
  bool Installer;
  bool Uninstaller;
};

// Every exit code, in ascending order.
std::span<const ExitCodeInfo> ExitCodeTable();

constexpr int ToInt(ExitCode code) noexcept {
  return static_cast<int>(code);
}

}  // namespace common
