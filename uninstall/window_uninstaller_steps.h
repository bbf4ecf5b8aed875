#pragma once
// The uninstaller's steps as the running program takes them with its windows: the confirmation,
// the error boxes, the progress and finished windows; the clean-up script as in every run.

#include <memory>
#include <string>

#include "uninstall/cleanup_script_steps.h"
#include "uninstall/progress_window.h"
#include "uninstall/uninstaller_state.h"

namespace uninstall {

class WindowUninstallerSteps final : public CleanupScriptSteps {
 public:
  WindowUninstallerSteps(const UninstallerState& state, const UninstallerFolders& folders);
  ~WindowUninstallerSteps() override;

  bool ConfirmRemoval() override;
  void ShowManifestsMissing(const std::string& text) override;
  void ShowProgressWindow(int maximum) override;
  void ShowProgress(int position) override;
  void SetProgressPosition(int position) override;
  void CloseProgressWindow() override;
  void ShowFinishedWindow() override;
  void ReportError(const std::string& text) override;

 private:
  const UninstallerState& state_;
  std::unique_ptr<ProgressWindow> progress_;
};

}  // namespace uninstall
