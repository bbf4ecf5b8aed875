/*
 * Turns the last run's result into the process exit code: the failure kind selects it, and a
 * refused destination is narrowed further by its refusal reason. Neither switch has a default, so
 * a compiler can warn when an enumerator is added without a case.
 */
#include "setup/engine/exit_code.h"

namespace setup {
namespace {

common::ExitCode RefusalCode(DestinationRefusal refusal) {
  switch (refusal) {
    case DestinationRefusal::TooLong:
      return common::ExitCode::DestinationTooLong;
    case DestinationRefusal::NotEmpty:
      return common::ExitCode::DestinationNotEmpty;
    case DestinationRefusal::None:
    case DestinationRefusal::Invalid:
      break;
  }
  return common::ExitCode::DestinationInvalid;
}

}  // namespace

common::ExitCode ExitCodeOf(const std::optional<InstallResult>& lastRun) {
  if (!lastRun)
    return common::ExitCode::Cancelled;
  switch (lastRun->Failure) {
    case FailureKind::None:
      return common::ExitCode::Success;
    case FailureKind::RefusedDestination:
      // Refusal matters only for this kind; a run that fails later, say on a full disk, has it at
      // None.
      return RefusalCode(lastRun->Refusal);
    case FailureKind::DamagedInstaller:
      return common::ExitCode::DamagedInstaller;
    case FailureKind::DiskFull:
      return common::ExitCode::DiskFull;
    case FailureKind::Declined:
      return common::ExitCode::Cancelled;
    case FailureKind::RemovalFailed:
      return common::ExitCode::OldVersionNotRemoved;
    case FailureKind::WriteError:
    case FailureKind::ShortcutError:
    case FailureKind::RegistrationError:
    case FailureKind::OtherError:
      break;
  }
  return common::ExitCode::Failed;
}

}  // namespace setup
