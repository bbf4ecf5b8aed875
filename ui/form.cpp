/*
 * Turns the window's mouse input into calls on single controls. A press captures the control under
 * the pointer, which then receives the moves and the release wherever they happen. The pressed
 * control is remembered apart from the capture, because the capture ends before the click is
 * decided. Hover is tracked separately and ignores the capture.
 */
#include "ui/form.h"

namespace ui {

Form::Form() {
  SetBounds({0, 0, 0, 0});
}

Point Form::ToControl(const Control& control, Point at) noexcept {
  const Rect bounds = control.FormBounds();
  return {at.X - bounds.Left, at.Y - bounds.Top};
}

void Form::SetHovered(Control* control) {
  if (control == hovered_)
    return;
  Control* previous = hovered_;
  // Stored before the handlers run, so a handler that leads back here sees the new state.
  hovered_ = control;
  if (previous != nullptr)
    previous->MouseLeave();
  if (control != nullptr)
    control->MouseEnter();
}

void Form::MouseMoveAt(Point at) {
  // Enter and leave follow the pointer even while a control holds the capture, and reach
  // disabled controls too.
  SetHovered(ControlAt(at, true));
  Control* target = captured_ != nullptr ? captured_ : ControlAt(at, false);
  if (target != nullptr)
    target->MouseMove(ToControl(*target, at));
}

void Form::MouseLeftWindow() {
  SetHovered(nullptr);
}

Control* Form::CaptureAt(Point at) {
  // A second button pressed during a capture goes to the same control, and the host is not asked
  // again.
  if (captured_ != nullptr)
    return captured_;
  captured_ = ControlAt(at, false);
  if (captured_ != nullptr && host_ != nullptr)
    host_->SetMouseCapture(true);
  return captured_;
}

void Form::MouseDownAt(MouseButton button, Point at) {
  Control* target = CaptureAt(at);
  if (target == nullptr)
    return;
  if (button == MouseButton::Left)
    pressed_ = target;
  target->MouseDown(button, ToControl(*target, at));
}

void Form::DoubleClickAt(Point at) {
  Control* target = CaptureAt(at);
  if (target == nullptr)
    return;
  // With no pressed control, the coming release cannot match and raises no click.
  pressed_ = nullptr;
  target->DoubleClick();
  target->MouseDown(MouseButton::Left, ToControl(*target, at));
}

void Form::MouseUpAt(MouseButton button, Point at) {
  Control* target = captured_ != nullptr ? captured_ : ControlAt(at, false);
  // Ends the capture before any handler runs, whichever button was released; pressed_ survives for
  // the test below.
  EndCapture();
  if (target == nullptr)
    return;
  // Pressing a button and releasing outside it gives no click, but the control still gets its
  // mouse-up.
  const bool click = button == MouseButton::Left && pressed_ == target &&
                     Rect{0, 0, target->Width(), target->Height()}.Contains(ToControl(*target, at));
  if (button == MouseButton::Left)
    pressed_ = nullptr;
  // A release over the pressed control clicks it first; the mouse-up comes after the click.
  if (click)
    target->Click();
  target->MouseUp(button, ToControl(*target, at));
}

void Form::ReleaseCapture() {
  pressed_ = nullptr;
  EndCapture();
}

void Form::EndCapture() {
  if (captured_ == nullptr)
    return;
  // Cleared before the host is told, so a call back into this method returns at once.
  captured_ = nullptr;
  if (host_ != nullptr)
    host_->SetMouseCapture(false);
}

void Form::ControlLostInput(const Control& control) {
  // Tests the whole subtree, so hiding a page also cancels a click pending on a button inside it.
  if (pressed_ != nullptr && pressed_->IsWithin(control))
    pressed_ = nullptr;
  if (captured_ != nullptr && captured_->IsWithin(control))
    ReleaseCapture();
}

void Form::Compose(Canvas& target, TextRenderer& text, const Rect& area) {
  Canvas canvas = target.ClippedTo(Intersect(area, {0, 0, Width(), Height()}));
  if (!canvas.IsClippedAway())
    Paint(canvas, text);
}

}  // namespace ui
