#pragma once
// A transparent label of fixed size: its text in its own font and colour over whatever lies
// behind it, aligned, word-wrapped or broken only at CR LF pairs, cut off at its bounds.

#include <string>

#include "ui/control.h"

namespace ui {

class Label : public Control {
 public:
  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(std::string caption);
  const Font& GetFont() const noexcept { return font_; }
  void SetFont(const Font& font);
  void SetFontColor(Color color);
  void SetAlignment(TextAlign align);
  void SetWordWrap(bool wordWrap);
  const TextLayout& Layout() const noexcept { return layout_; }

  void ScaleBy(int numerator, int denominator) override;
  void Paint(Canvas& canvas, TextRenderer& text) override;

 private:
  std::string caption_;
  Font font_;
  TextLayout layout_;
};

}  // namespace ui
