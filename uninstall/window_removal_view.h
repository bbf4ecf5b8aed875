#pragma once
// The removal run's view on the uninstaller's windows: the error box, the progress window and
// the finished window.

#include <memory>

#include "uninstall/progress_window.h"
#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_state.h"

namespace uninstall {

class WindowRemovalView : public RemovalView {
 public:
  explicit WindowRemovalView(const UninstallerState& state);
  ~WindowRemovalView() override;

  void ShowManifestsMissing() override;
  void ShowProgressWindow(int maximum) override;
  void ShowProgress(int position) override;
  void SetProgressPosition(int position) override;
  void CloseProgressWindow() override;
  void ShowFinishedWindow() override;

 private:
  const UninstallerState& state_;
  std::unique_ptr<ProgressWindow> progress_;
};

}  // namespace uninstall
