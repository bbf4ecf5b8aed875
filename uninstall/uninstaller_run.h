#pragma once
// The uninstaller's run once the user has confirmed, its steps in their order: read the
// manifests (the error box when one is missing), show the progress window, write the clean-up
// script, remove what the manifests list with progress, close the progress window, show the
// finished window, start the script. What each step shows or writes is asked of UninstallerSteps.

#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

// The windows and the clean-up script, as the run asks for them; the progress steps come through
// the RemovalView it is.
class UninstallerSteps : public RemovalView {
 public:
  // The error box: the manifests are not beside the uninstaller.
  virtual void ShowManifestsMissing() = 0;
  // Creates and shows the progress window, its gauge full: maximum and position `maximum`.
  virtual void ShowProgressWindow(int maximum) = 0;
  // Writes the clean-up script, before anything is removed. Raises SystemError when it cannot:
  // without the script the uninstaller's file and the installation directory would stay behind
  // a finished window that says all went well, so the run stops there, everything in place.
  virtual void WriteCleanupScript() = 0;
  // Destroys the progress window.
  virtual void CloseProgressWindow() = 0;
  // Shows the finished window until the user closes it.
  virtual void ShowFinishedWindow() = 0;
  // Starts the script written by WriteCleanupScript, the run's last act.
  virtual void StartCleanupScript() = 0;
};

enum class RemovalOutcome {
  ManifestsMissing,  // the error box was shown; nothing was removed
  Removed,           // the finished window was shown and closed, the script started
};

// Runs the steps above for the installation in `folders.InstallDir`. The platform's errors (a
// manifest that cannot be read, a script that cannot be written or started) leave the run.
RemovalOutcome RunConfirmedRemoval(const UninstallerFolders& folders, UninstallerSteps& steps);

}  // namespace uninstall
