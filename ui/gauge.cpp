#include "ui/gauge.h"

#include <algorithm>
#include <string>

namespace ui {

void Gauge::SetMaxValue(int maxValue) {
  maxValue_ = maxValue;
  Invalidate();
}

void Gauge::SetPosition(int position) {
  if (position == position_)
    return;
  // A gauge moved once per file mostly changes neither a pixel nor the percentage; asking the
  // window system to repaint it each time would cost a round trip for nothing.
  const int filled = FilledWidth();
  const int percent = Percent();
  position_ = position;
  if (FilledWidth() != filled || Percent() != percent)
    Invalidate();
}

void Gauge::SetForeColor(Color color) {
  foreColor_ = color;
  Invalidate();
}

void Gauge::SetBackColor(Color color) {
  backColor_ = color;
  Invalidate();
}

void Gauge::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

int Gauge::Percent() const noexcept {
  if (maxValue_ <= 0)
    return 0;
  return static_cast<int>(std::int64_t{position_} * 100 / maxValue_);
}

void Gauge::ScaleBy(int numerator, int denominator) {
  Control::ScaleBy(numerator, denominator);
  font_.Height = static_cast<int>(std::int64_t{font_.Height} * numerator / denominator);
}

int Gauge::FilledWidth() const noexcept {
  const int inner = std::max(0, Width() - 2);
  if (maxValue_ <= 0)
    return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{inner} * position_ / maxValue_, 0, inner));
}

void Gauge::Paint(Canvas& canvas, TextRenderer& text) {
  const int inner = std::max(0, Width() - 2);
  const int filled = FilledWidth();
  // A one-pixel frame in the fore colour around the filled and the empty part.
  canvas.FillRect({0, 0, Width(), Height()}, foreColor_);
  canvas.FillRect({1, 1, inner, Height() - 2}, backColor_);
  canvas.FillRect({1, 1, filled, Height() - 2}, foreColor_);
  text.Draw(canvas, font_, std::to_string(Percent()) + "%", {0, 0, Width(), Height()},
            {TextAlign::Center, false, true, true});
}

}  // namespace ui
