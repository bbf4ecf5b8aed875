#include "ui/control.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {
void Control::SetBounds(const Rect& bounds) {
  if (bounds == bounds_)
    return;
  // Invalidate reads the current bounds, so it runs once for the area being left and once for the
  // area being taken.
  Invalidate();
  bounds_ = bounds;
  Invalidate();
  BoundsChanged();
}

Rect Control::FormBounds() const noexcept {
  Rect result = bounds_;
  // A control at (5, 5) in a page at (100, 20) of a form at (0, 0) ends up at (105, 25).
  for (const Control* c = parent_; c != nullptr; c = c->parent_)
    result = result.Offset(c->bounds_.Left, c->bounds_.Top);
  return result;
}

void Control::SetVisible(bool visible) {
  if (visible == visible_)
    return;
  // Invalidate reaches the host only for a showing control, so hiding must call it before the flag
  // changes and showing after.
  if (!visible)
    Invalidate();
  visible_ = visible;
  if (visible)
    Invalidate();
  else if (Form* form = OwningForm())
    form->ControlLostInput(*this);
  // Runs on a change of this control's own flag, even when a hidden container keeps it from being
  // seen. Overrides that need the real state must ask Showing().
  ShowingChanged();
}

bool Control::Showing() const noexcept {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_)
      return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  if (!enabled) {
    if (Form* form = OwningForm())
      form->ControlLostInput(*this);
  }
  EnabledChanged();
  Invalidate();
}

bool Control::IsWithin(const Control& ancestor) const noexcept {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (c == &ancestor)
      return true;
  }
  return false;
}

bool Control::EnabledInTree() const noexcept {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->enabled_)
      return false;
  }
  return true;
}

Form* Control::OwningForm() const noexcept {
  Control* top = const_cast<Control*>(this);
  while (top->parent_ != nullptr)
    top = top->parent_;
  return top->AsForm();
}

void Control::SendToBack() {
  if (parent_ != nullptr)
    parent_->MoveToBack(*this);
}

void Control::Invalidate() {
  // Cached layers hear of every change, shown or not; the window only of what can be seen.
  for (Control* c = this; c != nullptr; c = c->parent_) {
    if (Container* container = c->AsContainer())
      container->DescendantInvalidated(*this);
  }
  if (!Showing() || bounds_.IsEmpty())
    return;
  Form* form = OwningForm();
  if (form != nullptr && form->Host() != nullptr)
    form->Host()->InvalidateArea(Intersect(FormBounds(), form->Bounds()));
}

void Control::ScaleBy(int numerator, int denominator) {
  const auto scale = [&](int value) {
    // The 64-bit product cannot overflow before the division, which truncates towards zero: 15
    // scaled by 120 / 96 is 18.75 and becomes 18.
    return static_cast<int>(std::int64_t{value} * numerator / denominator);
  };
  SetBounds({scale(bounds_.Left), scale(bounds_.Top), scale(bounds_.Width), scale(bounds_.Height)});
}

void Control::MouseDown(MouseButton button, Point at) {
  // Calling an empty std::function throws, so each event is tested before it is raised.
  if (OnMouseDown)
    OnMouseDown(button, at);
}

void Control::MouseUp(MouseButton button, Point at) {
  if (OnMouseUp)
    OnMouseUp(button, at);
}

void Control::MouseMove(Point at) {
  if (OnMouseMove)
    OnMouseMove(at);
}

void Control::Click() {
  if (OnClick)
    OnClick();
}

void Control::DoubleClick() {
  if (OnDblClick)
    OnDblClick();
}

void Control::MouseEnter() {
  if (OnMouseEnter)
    OnMouseEnter();
}

void Control::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave();
}

void Container::Adopt(std::unique_ptr<Control> child) {
  // The parent must be set before Invalidate below, which climbs through it to reach the form.
  child->parent_ = this;
  children_.push_back(std::move(child));
  OrderChanged();
  children_.back()->Invalidate();
}

void Container::MoveToBack(const Control& child) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end())
    return;
  // Moves the child to index 0 and keeps the order of the rest: A B C with C sent back becomes C A
  // B.
  std::rotate(children_.begin(), it, it + 1);
  OrderChanged();
  children_.front()->Invalidate();
}

Control* Container::ControlAt(Point at, bool includeDisabled) {
  if (!Rect{0, 0, Width(), Height()}.Contains(at))
    return nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control& child = **it;
    if (!child.Visible() || child.IsWindowed() || !child.Bounds().Contains(at))
      continue;
    if (!includeDisabled && !child.Enabled())
      continue;
    const Point local{at.X - child.Bounds().Left, at.Y - child.Bounds().Top};
    if (Container* container = child.AsContainer())
      return container->ControlAt(local, includeDisabled);
    return &child;
  }
  return this;
}

void Container::SetBackground(Color color) {
  if (color == background_)
    return;
  background_ = color;
  Invalidate();
}

void Container::ScaleBy(int numerator, int denominator) {
  // Children are placed in this container's coordinates, so they need the same factor as its own
  // bounds.
  Control::ScaleBy(numerator, denominator);
  for (auto& child : children_)
    child->ScaleBy(numerator, denominator);
}

void Container::Paint(Canvas& canvas, TextRenderer& text) {
  canvas.FillRect({0, 0, Width(), Height()}, background_);
  PaintChildren(canvas, text, 0, children_.size());
}

void Container::PaintChildren(Canvas& canvas, TextRenderer& text, std::size_t first,
                              std::size_t end) {
  const Rect clip = canvas.ClipRect();
  for (std::size_t i = first; i < end && i < children_.size(); ++i) {
    Control& child = *children_[i];
    // The cheap bounds test first: a small repaint passes over most children here.
    if (Intersect(clip, child.Bounds()).IsEmpty() || !child.Visible() || child.IsWindowed())
      continue;
    // The child gets its own origin and a clip cut to its bounds, so it cannot paint over its
    // siblings outside them.
    Canvas area = canvas.Within(child.Bounds());
    child.Paint(area, text);
  }
}

void Container::ForEachDescendant(const std::function<void(Control&)>& visit) {
  for (auto& child : children_) {
    visit(*child);
    if (Container* container = child->AsContainer())
      container->ForEachDescendant(visit);
  }
}

void Container::DescendantInvalidated(const Control&) {}

void Container::ShowingChanged() {
  // Passed on to hidden children too, so the call alone does not mean that a child's visibility
  // changed.
  for (auto& child : children_)
    child->ShowingChanged();
}

}  // namespace ui
