#pragma once
// The progress window (TForm1), shown modeless while the removal runs: the title band, the
// working label and a gauge that counts the removal's steps down.

#include "ui/gauge.h"
#include "ui/win32/frame_clock.h"
#include "uninstall/uninstaller_state.h"
#include "uninstall/uninstaller_window.h"

namespace uninstall {

class ProgressWindow {
 public:
  // Creates and shows the window, its gauge full: maximum and position `maximum`.
  ProgressWindow(const UninstallerState& state, int maximum);

  // Moved per file; painted at most once a frame. A position not painted now stays invalid and
  // is painted with the next frame.
  void ShowPosition(int position);
  // Sets the gauge's position without a repaint.
  void SetPosition(int position);

 private:
  UninstallerWindow form_;
  ui::Gauge* gauge_ = nullptr;
  ui::win32::FrameClock frames_;
};

}  // namespace uninstall
