#pragma once
// The installer's exit code from the last installation run of the program.

#include <optional>

#include "common/run/exit_codes.h"
#include "setup/engine/installation_run.h"

namespace setup {

// Success for a completed run; the code of its refusal or failure otherwise; Cancelled when the
// program ends before any run (the user closed the window).
common::ExitCode ExitCodeOf(const std::optional<InstallResult>& lastRun);

}  // namespace setup
