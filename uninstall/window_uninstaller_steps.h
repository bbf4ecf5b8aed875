#pragma once
// The uninstaller's steps as the running program takes them: its error box, progress window and
// finished window, and the clean-up script in a private folder under the temporary directory.

#include <memory>
#include <string>

#include "uninstall/progress_window.h"
#include "uninstall/uninstaller_run.h"
#include "uninstall/uninstaller_state.h"

namespace uninstall {

class WindowUninstallerSteps : public UninstallerSteps {
 public:
  WindowUninstallerSteps(const UninstallerState& state, const UninstallerFolders& folders);
  ~WindowUninstallerSteps() override;

  void ShowManifestsMissing() override;
  void ShowProgressWindow(int maximum) override;
  void ShowProgress(int position) override;
  void SetProgressPosition(int position) override;
  void WriteCleanupScript() override;
  void CloseProgressWindow() override;
  void ShowFinishedWindow() override;
  void StartCleanupScript() override;

 private:
  const UninstallerState& state_;
  const UninstallerFolders& folders_;
  std::unique_ptr<ProgressWindow> progress_;
  std::string scriptPath_;
};

}  // namespace uninstall
