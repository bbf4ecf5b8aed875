#pragma once
// A horizontal gauge: fills position / maximum of its width in its fore colour and writes the
// percentage, position x 100 / maximum truncated, in its middle.

#include "ui/control.h"

namespace ui {

class Gauge : public Control {
 public:
  void SetMaxValue(int maxValue);
  void SetPosition(int position);
  int Position() const noexcept { return position_; }
  int MaxValue() const noexcept { return maxValue_; }
  void SetForeColor(Color color);
  void SetBackColor(Color color);
  void SetFont(const Font& font);

  // The percentage written in the gauge's middle.
  int Percent() const noexcept;

  void ScaleBy(int numerator, int denominator) override;
  void Paint(Canvas& canvas, TextRenderer& text) override;

 private:
  // The columns inside the frame filled in the fore colour.
  int FilledWidth() const noexcept;

  int maxValue_ = 100;
  int position_ = 0;
  Color foreColor_ = Rgb(0, 128, 0);
  Color backColor_ = kWindowColor;
  Font font_;
};

}  // namespace ui
