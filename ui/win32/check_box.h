#pragma once
// Check boxes and radio buttons: system button windows with an optional caption and a background
// colour. A change of the tick, by the user or by SetChecked, raises OnClick, as the window
// design's handlers expect.

#include "ui/win32/windowed_control.h"

namespace ui::win32 {

class ToggleButton : public WindowedControl {
 public:
  bool Checked() const noexcept { return checked_; }
  void SetChecked(bool checked);
  void SetCaption(std::string caption);

  void Notified(WORD code) override;

 protected:
  std::string InitialText() const override { return caption_; }
  void WindowCreated() override;

 private:
  bool checked_ = false;
  std::string caption_;
};

class CheckBox : public ToggleButton {
 protected:
  const char* WindowClass() const override { return "BUTTON"; }
  DWORD WindowStyle() const override { return BS_AUTOCHECKBOX | WS_TABSTOP; }
};

// Radio buttons of one page form one group: ticking one clears the others.
class RadioButton : public ToggleButton {
 protected:
  const char* WindowClass() const override { return "BUTTON"; }
  DWORD WindowStyle() const override { return BS_AUTORADIOBUTTON | WS_TABSTOP; }
};

}  // namespace ui::win32
