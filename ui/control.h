#pragma once
// The windowless control base: a rectangle in its parent's coordinates that paints itself on the
// form's back buffer and receives mouse input in its own coordinates. Containers (pages, the form)
// hold their children in z-order, bottom first.

#include <functional>
#include <memory>
#include <vector>

#include "ui/canvas.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace ui {

class Container;
class Form;

enum class MouseButton : std::uint8_t { Left, Right, Middle };

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // Position and size in the parent's coordinates.
  const Rect& Bounds() const noexcept { return bounds_; }
  void SetBounds(const Rect& bounds);
  void SetWidth(int width) { SetBounds({bounds_.Left, bounds_.Top, width, bounds_.Height}); }
  int Width() const noexcept { return bounds_.Width; }
  int Height() const noexcept { return bounds_.Height; }
  // The bounds in the form's client coordinates.
  Rect FormBounds() const noexcept;

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);
  // Visible, and so are all its containers: the control can be seen and receive input.
  bool Showing() const noexcept;

  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and so are all its containers.
  bool EnabledInTree() const noexcept;

  Container* Parent() const noexcept { return parent_; }
  // This control is `ancestor` or lies in its subtree.
  bool IsWithin(const Control& ancestor) const noexcept;
  Form* OwningForm() const noexcept;
  // Puts the control below its siblings: it is painted first and hit last.
  void SendToBack();

  // Asks for the control's area to be repainted.
  void Invalidate();

  // Scales position and size (and a control's fonts) by numerator / denominator, truncating.
  virtual void ScaleBy(int numerator, int denominator);

  // Paints the control on `canvas`, whose origin is the control's top-left corner and whose clip
  // lies within the control.
  virtual void Paint(Canvas& canvas, TextRenderer& text) = 0;
  // A control with a system window of its own; the form neither paints it nor routes mouse
  // input to it. True only for ui::win32::WindowedControl, which the Win32 host relies on.
  virtual bool IsWindowed() const noexcept { return false; }
  // This control as a container, or null. The tree's walks ask this instead of dynamic_cast:
  // the Windows programs are built without run-time type information.
  virtual Container* AsContainer() noexcept { return nullptr; }
  // This control as a form, or null.
  virtual Form* AsForm() noexcept { return nullptr; }
  // A control that looks the same until it is invalidated and draws no text, so that its page
  // may keep it in a cached background layer.
  virtual bool IsStaticBackground() const noexcept { return false; }

  std::function<void(MouseButton, Point)> OnMouseDown;
  std::function<void(MouseButton, Point)> OnMouseUp;
  std::function<void(Point)> OnMouseMove;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

  // Mouse input in the control's own coordinates, delivered by the form. Each raises the
  // matching event; controls that override them call the base to keep the event.
  virtual void MouseDown(MouseButton button, Point at);
  virtual void MouseUp(MouseButton button, Point at);
  virtual void MouseMove(Point at);
  virtual void Click();
  virtual void DoubleClick();
  virtual void MouseEnter();
  virtual void MouseLeave();

 protected:
  // Called after the enabled state changed.
  virtual void EnabledChanged() {}
  // Called after the bounds changed.
  virtual void BoundsChanged() {}
  // Called when this control or one of its containers was shown or hidden.
  virtual void ShowingChanged() {}

 private:
  friend class Container;

  Container* parent_ = nullptr;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
};

// A control that holds other controls and paints them over its own background colour.
class Container : public Control {
 public:
  // Creates a child of type T on top of the others; the container owns it.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *child;
    Adopt(std::move(child));
    return result;
  }

  const std::vector<std::unique_ptr<Control>>& Children() const noexcept { return children_; }
  // The topmost showing, windowless control at `at` (this container's coordinates), looking into
  // child containers; this container itself when no child is there, null when `at` is outside.
  // Disabled controls are passed over unless `includeDisabled`.
  Control* ControlAt(Point at, bool includeDisabled);

  Color Background() const noexcept { return background_; }
  void SetBackground(Color color);

  Container* AsContainer() noexcept override { return this; }

  void ScaleBy(int numerator, int denominator) override;
  void Paint(Canvas& canvas, TextRenderer& text) override;

  // Calls `visit` for every control in the tree below this container, bottom first.
  void ForEachDescendant(const std::function<void(Control&)>& visit);

 protected:
  // This container or a control in its subtree asked for a repaint.
  virtual void DescendantInvalidated(const Control& control);
  // The order of the children changed.
  virtual void OrderChanged() {}
  // Paints the children with index `first` up to, not including, `end`.
  void PaintChildren(Canvas& canvas, TextRenderer& text, std::size_t first, std::size_t end);
  void ShowingChanged() override;

 private:
  friend class Control;

  void Adopt(std::unique_ptr<Control> child);
  void MoveToBack(const Control& child);

  std::vector<std::unique_ptr<Control>> children_;
  Color background_ = kButtonFace;
};

}  // namespace ui
