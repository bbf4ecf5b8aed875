#pragma once
// A control with a system child window of its own (check box, radio button, edit box). The model
// keeps its bounds, visibility and enabled state; the child window follows them once the form's
// window has made it.

#include <windows.h>

#include <string>

#include "ui/control.h"
#include "ui/win32/gdi_handles.h"

namespace ui::win32 {

class WindowedControl : public Control {
 public:
  bool IsWindowed() const noexcept final { return true; }
  // The form paints nothing for a windowed control: the child window draws itself.
  void Paint(Canvas&, TextRenderer&) override {}
  void ScaleBy(int numerator, int denominator) override;

  const Font& GetFont() const noexcept { return font_; }
  void SetFont(const Font& font);
  // The background behind the control's text and box.
  void SetBackgroundColor(Color color);

  // Makes the child window in `parent`, the form's window, once.
  void CreateWindowIn(HWND parent);
  HWND Handle() const noexcept { return window_.get(); }
  // The form's window was destroyed, and its child windows with it: forget the handle.
  void ForgetWindow() noexcept { (void)window_.release(); }

  // A notification (BN_CLICKED, EN_CHANGE, ...) the child window sent to the form.
  virtual void Notified(WORD code) = 0;
  // The brush for WM_CTLCOLOR* messages: the background colour, with the text colour set on `dc`.
  HBRUSH ColorsFor(HDC dc);

 protected:
  // The window class, styles and text of the child window to make.
  virtual const char* WindowClass() const = 0;
  virtual DWORD WindowStyle() const = 0;
  virtual std::string InitialText() const { return {}; }
  // Called once the child window exists, to give it the state set before.
  virtual void WindowCreated() {}

  void BoundsChanged() override;
  void ShowingChanged() override;
  void EnabledChanged() override;

 private:
  void PlaceWindow();

  WindowHandle window_;
  Font font_;
  Color background_ = kButtonFace;
  BrushHandle brush_;
};

}  // namespace ui::win32
