#pragma once
// What the removal run asks of the uninstaller's windows. The windows own their controls and
// texts; the run only says what to show.

namespace uninstall {

class RemovalView {
 public:
  virtual ~RemovalView() = default;

  // The error box: the manifests are not beside the uninstaller.
  virtual void ShowManifestsMissing() = 0;
  // Creates and shows the progress window, its gauge full: maximum and position `maximum`.
  virtual void ShowProgressWindow(int maximum) = 0;
  // Sets the gauge's position and repaints the progress window at once, keeping it painted
  // without taking input. Called once per listed file.
  virtual void ShowProgress(int position) = 0;
  // Sets the gauge's position without a repaint (the last step, after the directories).
  virtual void SetProgressPosition(int position) = 0;
  // Destroys the progress window.
  virtual void CloseProgressWindow() = 0;
  // Shows the finished window until the user closes it.
  virtual void ShowFinishedWindow() = 0;
};

}  // namespace uninstall
