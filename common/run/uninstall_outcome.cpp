/*
 * Maps each ending of an uninstall run to its exit code.
 */
#include "common/run/uninstall_outcome.h"

namespace common {

ExitCode UninstallExitCode(UninstallOutcome outcome) {
  switch (outcome) {
    case UninstallOutcome::Removed:
      return ExitCode::Success;
    case UninstallOutcome::Declined:
      return ExitCode::Cancelled;
    case UninstallOutcome::NotInstalled:
      return ExitCode::NotInstalled;
    case UninstallOutcome::Failed:
      return ExitCode::Failed;
  }
  // Reached only by a value outside the enumerators, which counts as a failure.
  return ExitCode::Failed;
}

}  // namespace common
