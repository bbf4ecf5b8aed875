#pragma once
// The progress window (TForm1), shown modeless while the removal runs, and the window view of
// the removal run.

#include <memory>

#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_state.h"

namespace uninstall {

class ProgressWindow;

// The removal run's view on the uninstaller's windows: the error box, the progress window and
// the finished window.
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
