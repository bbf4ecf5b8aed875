#pragma once
// What the removal run reports to the progress window: its gauge's position as the steps go. The
// window owns the gauge; the run only says where it stands.

namespace uninstall {

class RemovalView {
 public:
  virtual ~RemovalView() = default;

  // Sets the gauge's position and repaints the progress window at once, keeping it painted
  // without taking input. Called once per listed file.
  virtual void ShowProgress(int position) = 0;
  // Sets the gauge's position without a repaint (the last step, after the directories).
  virtual void SetProgressPosition(int position) = 0;
};

}  // namespace uninstall
