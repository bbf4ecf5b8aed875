#pragma once
// The uninstaller's windows after the confirmation, in the order the uninstaller shows them: the
// error box, the progress window, which is the removal run's view, and the finished window.

#include <memory>

#include "uninstall/progress_window.h"
#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_state.h"

namespace uninstall {

class WindowRemovalView : public RemovalView {
 public:
  explicit WindowRemovalView(const UninstallerState& state);
  ~WindowRemovalView() override;

  // The error box: the manifests are not beside the uninstaller.
  void ShowManifestsMissing();
  // Creates and shows the progress window, its gauge full: maximum and position `maximum`.
  void ShowProgressWindow(int maximum);
  void ShowProgress(int position) override;
  void SetProgressPosition(int position) override;
  // Destroys the progress window.
  void CloseProgressWindow();
  // Shows the finished window until the user closes it.
  void ShowFinishedWindow();

 private:
  const UninstallerState& state_;
  std::unique_ptr<ProgressWindow> progress_;
};

}  // namespace uninstall
