/*
 * Keeps a label's text, font and layout, and hands them to the TextRenderer when painted. The
 * setters store their value and call Invalidate, so the change shows at the next paint.
 */
#include "ui/label.h"

namespace ui {

void Label::SetCaption(std::string caption) {
  if (caption == caption_)
    return;
  caption_ = std::move(caption);
  Invalidate();
}

void Label::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

void Label::SetFontColor(Color color) {
  if (color == font_.TextColor)
    return;
  font_.TextColor = color;
  Invalidate();
}

void Label::SetAlignment(TextAlign align) {
  layout_.Align = align;
  Invalidate();
}

void Label::SetWordWrap(bool wordWrap) {
  layout_.WordWrap = wordWrap;
  Invalidate();
}

void Label::ScaleBy(int numerator, int denominator) {
  Control::ScaleBy(numerator, denominator);
  // Multiplied in 64 bits, then truncated: height 11 scaled by 3/2 becomes 33 / 2 = 16.
  font_.Height = static_cast<int>(std::int64_t{font_.Height} * numerator / denominator);
}

void Label::Paint(Canvas& canvas, TextRenderer& text) {
  if (caption_.empty())
    return;
  // The grey goes into a copy, so font_ keeps the colour for an enabled label.
  Font font = font_;
  if (!EnabledInTree())
    font.TextColor = text.GrayTextColor();
  text.Draw(canvas, font, caption_, {0, 0, Width(), Height()}, layout_);
}

}  // namespace ui
