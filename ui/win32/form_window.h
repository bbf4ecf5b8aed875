#pragma once
// The system window of a form: one borderless top-level window, centred on the screen when first
// shown, that composes the form's windowless controls in a back buffer and blits the changed
// area, hosts the windowed controls as child windows, and turns the window's mouse messages into
// the form's input. No exception leaves its window procedure: one that escapes an event handler
// is reported by the application and the message ends there.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/win32/back_buffer.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/windowed_control.h"

namespace ui::win32 {

// Results of a modal form.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class FormWindow : private FormHost {
 public:
  // Makes the (hidden) window; `caption` is the window's title, seen in the task bar only.
  explicit FormWindow(std::string caption);
  // Changes the window's title.
  void SetCaption(const std::string& caption);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  ~FormWindow() override;

  Form& Model() noexcept { return form_; }
  HWND Handle() const noexcept { return window_.get(); }
  bool IsOpen() const noexcept { return static_cast<bool>(window_); }

  // Shows the window without waiting (the first time centred on the screen).
  void Show();
  void Hide();
  // Shows the window and handles messages until a modal result is set or the window closes;
  // returns the result (Cancel when closed).
  ModalResult ShowModal();
  void SetModalResult(ModalResult result) noexcept { modalResult_ = result; }
  // Closes the window: a modal window ends with Cancel, any other window is destroyed.
  void Close();
  // Paints every area waiting for a repaint now, without waiting for the message loop.
  void Repaint();

  // A key went down while the window had the keyboard; the argument is the virtual-key code.
  std::function<void(unsigned)> OnKeyDown;

  // The main window ends the message loop of the application when it is destroyed.
  void MakeMainWindow() noexcept { isMain_ = true; }

  // Asked when the system asks the window to close (WM_CLOSE: Alt+F4, the task bar); false
  // keeps it open. Not asked by Close().
  std::function<bool()> OnCloseQuery;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // `window` is passed in: messages arrive during creation, before Handle() is known.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void PrepareFirstShow();
  WindowedControl* ChildControl(HWND child) const noexcept;

  void InvalidateArea(const Rect& area) override;
  void SetMouseCapture(bool captured) override;

  Form form_;
  WindowHandle window_;
  BackBuffer buffer_;
  std::vector<WindowedControl*> children_;
  ModalResult modalResult_ = ModalResult::None;
  bool modal_ = false;
  bool shownBefore_ = false;
  bool trackingLeave_ = false;
  bool isMain_ = false;
};

}  // namespace ui::win32
