#include "ui/win32/window_drag.h"

#include <windows.h>

#include "ui/win32/form_window.h"

namespace ui::win32 {
namespace {

// SC_MOVE with the caption hit-test code in its low bits: a move by the mouse.
constexpr WPARAM kMoveByMouse = 0xF012;

}  // namespace

void StartWindowDrag(FormWindow& window, int y) {
  if (y >= kWindowDragBand)
    return;
  window.Model().ReleaseCapture();
  ReleaseCapture();
  SendMessageA(window.Handle(), WM_SYSCOMMAND, kMoveByMouse, 0);
}

}  // namespace ui::win32
