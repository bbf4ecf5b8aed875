#pragma once
// The uninstaller's run, its steps in their order: ask for confirmation, read the manifests (the
// error box when one is missing), show the progress window, write the clean-up script, remove
// what the manifests list with progress, delete the product's installed-apps entry, close the
// progress window, show the finished window, start the script; and the exit code it ends with.
// What each step shows or writes is asked of UninstallerSteps, what happened goes to the log.

#include <string>

#include "common/run/exit_codes.h"
#include "common/run/run_log.h"
#include "common/run/uninstall_outcome.h"
#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

// The windows and the clean-up script, as the run asks for them; the progress steps come through
// the RemovalView it is. A silent run's steps show nothing.
class UninstallerSteps : public RemovalView {
 public:
  // Asks whether the product is to be removed; true to go on.
  virtual bool ConfirmRemoval() = 0;
  // The error box saying `text`: the manifests are not beside the uninstaller.
  virtual void ShowManifestsMissing(const std::string& text) = 0;
  // Creates and shows the progress window, its gauge full: maximum and position `maximum`.
  virtual void ShowProgressWindow(int maximum) = 0;
  // Writes the clean-up script, before anything is removed, and returns its path. Raises
  // SystemError when it cannot: without the script the uninstaller's file and the installation
  // directory would stay behind a finished window that says all went well, so the run stops
  // there, everything in place.
  virtual std::string WriteCleanupScript() = 0;
  // Destroys the progress window; nothing when there is none.
  virtual void CloseProgressWindow() = 0;
  // Shows the finished window until the user closes it.
  virtual void ShowFinishedWindow() = 0;
  // Starts the script written by WriteCleanupScript, the run's last act.
  virtual void StartCleanupScript() = 0;
  // The report of an error that stopped the run, `text` as the log has it.
  virtual void ReportError(const std::string& text) = 0;
};

// The installation the uninstaller removes.
struct UninstallTarget {
  UninstallerFolders Folders;
  // The key of the product's installed-apps entry; empty when the installer made none.
  std::string RegistrationId;
};

// The steps after the confirmation, for the installation in `target.Folders.InstallDir`: Removed
// or NotInstalled. The platform's errors (a manifest that cannot be read, a script that cannot be
// written or started, an entry of ours that cannot be deleted) leave the run; an entry error
// leaves it after the files are removed, before the finished window and the script's start.
common::UninstallOutcome RunConfirmedRemoval(const UninstallTarget& target, UninstallerSteps& steps,
                                             common::RunLog& log);

// The whole run: the confirmation, then RunConfirmedRemoval. An error that leaves it closes the
// progress window, goes to the log with an "error: " line and to steps.ReportError, and ends the
// run as Failed. The log's last line is the exit code's (common::ExitCodeLine).
common::ExitCode RunUninstaller(const UninstallTarget& target, UninstallerSteps& steps,
                                common::RunLog& log);

}  // namespace uninstall
