#pragma once
// A one-line edit box the user may type in; its text is a byte string in the ANSI code page.

#include "ui/win32/windowed_control.h"

namespace ui::win32 {

class EditBox : public WindowedControl {
 public:
  EditBox();

  // The text as the user left it.
  std::string Text() const;
  void SetText(std::string text);

  // Raised after each change of the text.
  std::function<void()> OnChange;

  void Notified(WORD code) override;

 protected:
  const char* WindowClass() const override { return "EDIT"; }
  DWORD WindowStyle() const override { return ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER; }
  std::string InitialText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace ui::win32
