#pragma once
// Fonts and the text drawing service. Text is drawn by the system (GDI on Windows) onto the same
// surface the canvas covers; tests give a renderer of their own.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/canvas.h"
#include "ui/color.h"
#include "ui/geometry.h"

namespace ui {

struct Font {
  std::string Face = "MS Sans Serif";
  int Height = 11;  // character height in pixels
  Color TextColor = kWindowText;
  std::uint8_t Charset = 1;  // the system's default character set
  bool Bold = false;

  bool operator==(const Font&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextLayout {
  TextAlign Align = TextAlign::Left;
  // Breaks lines between words to fit the box; otherwise lines break only at CR LF pairs.
  bool WordWrap = false;
  // One line: CR and LF are not line breaks.
  bool SingleLine = false;
  // A single line centred between the box's top and bottom.
  bool VerticalCenter = false;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Width and height of `text` drawn as one line in `font`.
  virtual Size Measure(const Font& font, std::string_view text) = 0;
  // Draws `text` in `font` and its colour into `box` (canvas coordinates) with a transparent
  // background, cut off at the box and at the canvas's clip.
  virtual void Draw(Canvas& canvas, const Font& font, std::string_view text, const Rect& box,
                    TextLayout layout) = 0;
  // The colour of text on a disabled control.
  virtual Color GrayTextColor() const = 0;
};

}  // namespace ui
