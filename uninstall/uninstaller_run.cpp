/*
 * Drives a removal from the question to the exit code, leaving windows and script to
 * UninstallerSteps and recording progress in the log. RunUninstaller wraps everything in one
 * exception handler and turns the outcome into the exit code; ConfirmAndRemove stops at a refusal,
 * and RunConfirmedRemoval does the work. Declined and NotInstalled come back as ordinary outcomes,
 * while errors travel as exceptions.
 */
#include "uninstall/uninstaller_run.h"

#include <exception>
#include <optional>
#include <utility>

#include "common/run/run_log_lines.h"
#include "common/texts/localized_texts.h"
#include "uninstall/installed_apps_entry.h"
#include "uninstall/remove_installation.h"

namespace uninstall {
namespace {

common::UninstallOutcome ConfirmAndRemove(const UninstallTarget& target, UninstallerSteps& steps,
                                          common::RunLog& log) {
  if (!steps.ConfirmRemoval()) {
    log.Line("the user declined the removal");
    return common::UninstallOutcome::Declined;
  }
  return RunConfirmedRemoval(target, steps, log);
}

}  // namespace

common::UninstallOutcome RunConfirmedRemoval(const UninstallTarget& target, UninstallerSteps& steps,
                                             common::RunLog& log) {
  const UninstallerFolders& folders = target.Folders;
  std::optional<InstallationManifests> manifests = ReadInstallationManifests(folders.InstallDir);
  // An empty result means a manifest is missing; nothing has been written or removed yet, so
  // returning here leaves the installation as it was.
  if (!manifests) {
    log.Line("not installed: UninstFile.txt or UninstDir.txt is missing in " + folders.InstallDir);
    // One Simplified Chinese text whatever the language, in the box and in the log.
    const std::string text(
        *common::LocalizedText(common::TextId::ManifestsMissing, common::kSimplifiedChinese));
    log.Line("error: " + text);
    steps.ShowManifestsMissing(text);
    return common::UninstallOutcome::NotInstalled;
  }
  // The step count is read now because the manifests are moved into RemoveInstallation below.
  steps.ShowProgressWindow(manifests->RemovalSteps());
  log.Line("wrote clean-up script " + steps.WriteCleanupScript());
  RemoveInstallation(std::move(*manifests), folders, steps, log);
  RemoveInstalledAppsEntry(target.RegistrationId, folders.InstallDir, log);
  steps.CloseProgressWindow();
  steps.ShowFinishedWindow();
  steps.StartCleanupScript();
  log.Line("started clean-up script");
  return common::UninstallOutcome::Removed;
}

common::ExitCode RunUninstaller(const UninstallTarget& target, UninstallerSteps& steps,
                                common::RunLog& log) {
  log.Line("installation directory: " + target.Folders.InstallDir);
  // Stays Failed when an exception cuts ConfirmAndRemove short, since the assignment below then
  // never happens.
  common::UninstallOutcome outcome = common::UninstallOutcome::Failed;
  // An exception can come before the progress window exists, for instance from reading the
  // manifests, so the handler needs CloseProgressWindow to accept that there is none.
  try {
    outcome = ConfirmAndRemove(target, steps, log);
  } catch (const std::exception& error) {
    // The windows go first, so that the report stands alone, as the platform's report of an
    // error that leaves the program does.
    steps.CloseProgressWindow();
    log.Line(std::string("error: ") + error.what());
    steps.ReportError(error.what());
  }
  const common::ExitCode code = common::UninstallExitCode(outcome);
  log.Line(common::ExitCodeLine(code));
  return code;
}

}  // namespace uninstall
