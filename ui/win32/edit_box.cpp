/*
 * Holds the text in text_ until the child window exists; from then on Text() asks the window,
 * because typing does not update text_.
 */
#include "ui/win32/edit_box.h"

namespace ui::win32 {

EditBox::EditBox() {
  SetBackgroundColor(kWindowColor);
}

std::string EditBox::Text() const {
  if (Handle() == nullptr)
    return text_;
  // One byte more for the terminating null, which the resize drops: "abc" is read into 4 bytes and
  // keeps 3.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void EditBox::SetText(std::string text) {
  text_ = std::move(text);
  if (Handle() != nullptr)
    SetWindowTextA(Handle(), text_.c_str());
}

void EditBox::Notified(WORD code) {
  if (code == EN_CHANGE && OnChange)
    OnChange();
}

}  // namespace ui::win32
