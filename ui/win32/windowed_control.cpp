/*
 * Mirrors a control's model state in a system child window. Setters store the value first and
 * touch the window only if it exists; CreateWindowIn later applies what was stored, so properties
 * may be set before or after it.
 */
#include "ui/win32/windowed_control.h"

#include "platform/errors.h"
#include "ui/win32/font_cache.h"

namespace ui::win32 {

void WindowedControl::ScaleBy(int numerator, int denominator) {
  Control::ScaleBy(numerator, denominator);
  Font scaled = font_;
  // Multiplied in 64 bits to avoid overflow, then cut to whole pixels: 13 x 120 / 96 gives 16.
  scaled.Height = static_cast<int>(std::int64_t{font_.Height} * numerator / denominator);
  SetFont(scaled);
}

void WindowedControl::SetFont(const Font& font) {
  font_ = font;
  if (window_)
    SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(SharedFonts().Get(font_)),
                 TRUE);
}

void WindowedControl::SetBackgroundColor(Color color) {
  background_ = color;
  // Dropped so that ColorsFor makes a brush of the new colour at the next repaint.
  brush_.reset();
  if (window_)
    InvalidateRect(window_.get(), nullptr, TRUE);
}

void WindowedControl::CreateWindowIn(HWND parent) {
  if (window_)
    return;
  const Rect bounds = FormBounds();
  DWORD style = WindowStyle() | WS_CHILD | WS_CLIPSIBLINGS;
  if (Showing())
    style |= WS_VISIBLE;
  if (!EnabledInTree())
    style |= WS_DISABLED;
  const std::string text = InitialText();
  HWND window =
      CreateWindowExA(0, WindowClass(), text.c_str(), style, bounds.Left, bounds.Top, bounds.Width,
                      bounds.Height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr)
    platform::ThrowLastError(std::string("cannot create the ") + WindowClass() + " control");
  // Stored before WindowCreated, whose overrides reach the window through Handle().
  window_.reset(window);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFonts().Get(font_)), FALSE);
  WindowCreated();
}

// The control keeps the brush and reuses it; the system paints with it after the return, so the
// caller must not delete it.
HBRUSH WindowedControl::ColorsFor(HDC dc) {
  if (!brush_)
    brush_.reset(CreateSolidBrush(ToColorRef(background_)));
  SetBkColor(dc, ToColorRef(background_));
  SetTextColor(dc, ToColorRef(font_.TextColor));
  return brush_.get();
}

void WindowedControl::PlaceWindow() {
  if (!window_)
    return;
  const Rect bounds = FormBounds();
  SetWindowPos(window_.get(), nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowedControl::BoundsChanged() {
  PlaceWindow();
}

void WindowedControl::ShowingChanged() {
  // SW_SHOWNA shows the child without activating it.
  if (window_)
    ShowWindow(window_.get(), Showing() ? SW_SHOWNA : SW_HIDE);
}

void WindowedControl::EnabledChanged() {
  if (window_)
    EnableWindow(window_.get(), EnabledInTree() ? TRUE : FALSE);
}

}  // namespace ui::win32
