#pragma once
// A picture control: a decoded JPEG or PNG picture stretched over the control's bounds. Pages
// keep it in their cached background layer.

#include "ui/control.h"
#include "ui/image.h"

namespace ui {

class Picture : public Control {
 public:
  void SetImage(Image image);

  void Paint(Canvas& canvas, TextRenderer& text) override;
  bool IsStaticBackground() const noexcept override { return true; }

 private:
  Image image_;
  Image stretched_;  // image_ at the control's size, made when first painted at that size
};

}  // namespace ui
