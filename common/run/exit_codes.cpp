/*
 * Keeps the table of exit codes as compile-time data and hands it out as a read-only view, which
 * ExitCodeLine searches for the meaning of a code.
 */
#include "common/run/exit_codes.h"

#include <array>

namespace common {
namespace {

// The rows are kept in ascending order of code by hand, as the header promises; a new one goes in
// at its number. The array takes its size from the rows. The two flags at the end are the
// installer's, then the uninstaller's: NotInstalled has false, true because only the uninstaller
// ends with it.
constexpr std::array kTable{
    ExitCodeInfo{ExitCode::Success, "success", "", true, true},
    ExitCodeInfo{ExitCode::DiskFull, "not enough disk space for the installation", "diskFull", true,
                 false},
    ExitCodeInfo{ExitCode::DestinationNotEmpty, "the destination directory is not empty", "custom",
                 true, false},
    ExitCodeInfo{ExitCode::DestinationTooLong,
                 "the destination directory is too long for the product's paths",
                 "invalidParameter", true, false},
    ExitCodeInfo{ExitCode::DestinationInvalid, "the destination directory is invalid",
                 "invalidParameter", true, false},
    ExitCodeInfo{ExitCode::Cancelled, "cancelled by the user", "cancelledByUser", true, true},
    ExitCodeInfo{ExitCode::Failed, "an error stopped the run", "contactSupport", true, true},
    ExitCodeInfo{ExitCode::NotInstalled, "no installation beside the uninstaller", "", false, true},
    ExitCodeInfo{ExitCode::AnotherInstallRunning, "another installation of the product is running",
                 "installInProgress", true, false},
    ExitCodeInfo{ExitCode::DamagedInstaller, "the installer is damaged", "contactSupport", true,
                 false},
    ExitCodeInfo{ExitCode::OldVersionNotRemoved,
                 "the installed version of the product could not be removed", "custom", true,
                 false},
    ExitCodeInfo{ExitCode::BadCommandLine, "invalid command line", "invalidParameter", true, true},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const ExitCodeInfo> ExitCodeTable() {
  return kTable;
}

}  // namespace common
