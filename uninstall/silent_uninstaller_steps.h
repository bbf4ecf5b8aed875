#pragma once
// The uninstaller's steps in a silent run (/S): no confirmation, no window, no message box; the
// clean-up script is written and started as in a window run.

#include <string>

#include "uninstall/cleanup_script_steps.h"

namespace uninstall {

class SilentUninstallerSteps final : public CleanupScriptSteps {
 public:
  using CleanupScriptSteps::CleanupScriptSteps;

  // Asked for nothing, the run goes on.
  bool ConfirmRemoval() override { return true; }
  void ShowManifestsMissing(const std::string&) override {}
  void ShowProgressWindow(int) override {}
  void ShowProgress(int) override {}
  void SetProgressPosition(int) override {}
  void CloseProgressWindow() override {}
  void ShowFinishedWindow() override {}
  // The log holds the error; there is nobody to show it to.
  void ReportError(const std::string&) override {}
};

}  // namespace uninstall
