#pragma once
// The root of a window's control tree: routes the window's mouse input to its windowless
// controls (capture on button-down, click on release over the pressed control, enter and
// leave) and composes the controls for a repaint. The system window around it is its host.

#include "ui/control.h"

namespace ui {

// What the form needs of the window that shows it.
class FormHost {
 public:
  virtual ~FormHost() = default;
  // An area of the client (form coordinates) must be repainted.
  virtual void InvalidateArea(const Rect& area) = 0;
  // The window should take, or give back, the system's mouse capture.
  virtual void SetMouseCapture(bool captured) = 0;
};

class Form : public Container {
 public:
  // The window design's resolution: positions and sizes are given at 96 pixels per inch.
  static constexpr int kDesignPixelsPerInch = 96;

  Form();

  Form* AsForm() noexcept override { return this; }

  void SetHost(FormHost* host) noexcept { host_ = host; }
  FormHost* Host() const noexcept { return host_; }
  Size ClientSize() const noexcept { return {Width(), Height()}; }
  void SetClientSize(Size size) { SetBounds({0, 0, size.Width, size.Height}); }

  // Scales the design to the screen: every position, size and font by ppi / 96.
  void ScaleToPixelsPerInch(int pixelsPerInch) { ScaleBy(pixelsPerInch, kDesignPixelsPerInch); }

  // Mouse input at a point of the client area.
  void MouseDownAt(MouseButton button, Point at);
  // The second press of a double click: the double-click event, then a mouse-down. Its release
  // clicks nothing, so a double click makes one click, not two.
  void DoubleClickAt(Point at);
  void MouseUpAt(MouseButton button, Point at);
  void MouseMoveAt(Point at);
  // The pointer left the window.
  void MouseLeftWindow();
  // Ends the capture and the pending click (a window drag starts, the system took the capture).
  void ReleaseCapture();

  Control* CapturedControl() const noexcept { return captured_; }

  // Paints `area` (form coordinates) of the form onto `target`, which covers the whole client.
  void Compose(Canvas& target, TextRenderer& text, const Rect& area);

  // A control was hidden or disabled: it can no longer hold the capture or a pending click.
  void ControlLostInput(const Control& control);

 private:
  // The control that holds the mouse capture, else the enabled control at `at`, which takes it.
  Control* CaptureAt(Point at);
  void SetHovered(Control* control);
  // Gives the capture back, keeping a pending click for the release that follows.
  void EndCapture();
  static Point ToControl(const Control& control, Point at) noexcept;

  FormHost* host_ = nullptr;
  Control* captured_ = nullptr;
  Control* pressed_ = nullptr;  // the control the left button went down on
  Control* hovered_ = nullptr;
};

}  // namespace ui
