/*
 * Keeps checked_ and the system button's tick in step from both sides: SetChecked pushes the state
 * to the button, Notified pulls it back after a user's click, and a change found by either ends in
 * Click.
 */
#include "ui/win32/check_box.h"

namespace ui::win32 {

void ToggleButton::SetChecked(bool checked) {
  if (checked == checked_)
    return;
  // Stored before Click, so that a handler already reads the new state from Checked().
  checked_ = checked;
  if (Handle() != nullptr)
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

void ToggleButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (Handle() != nullptr)
    SetWindowTextA(Handle(), caption_.c_str());
}

void ToggleButton::WindowCreated() {
  SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ToggleButton::Notified(WORD code) {
  if (code != BN_CLICKED)
    return;
  // An auto button has changed its own tick before BN_CLICKED arrives.
  const bool checked = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (checked == checked_)
    return;
  checked_ = checked;
  Click();
}

}  // namespace ui::win32
