#pragma once
// How a run of the uninstaller ends, and the exit code each ending gives, in every mode.

#include "common/run/exit_codes.h"

namespace common {

enum class UninstallOutcome {
  Removed,       // the listed files are gone and the clean-up script started
  Declined,      // the user said no to the confirmation or closed it; nothing was removed
  NotInstalled,  // a manifest is missing beside the uninstaller; nothing was removed
  Failed,        // an error stopped the run
};

ExitCode UninstallExitCode(UninstallOutcome outcome);

}  // namespace common
