/*
 * Builds a font description whose character set follows GetACP: code page 936 gives
 * GB2312_CHARSET. Face and weight stay at the defaults of Font.
 */
#include "ui/win32/window_fonts.h"

#include <windows.h>

namespace ui::win32 {

std::uint8_t CharsetOfCodePage(unsigned codePage) {
  switch (codePage) {
    case 936:
      return GB2312_CHARSET;
    case 950:
      return CHINESEBIG5_CHARSET;
    default:
      return DEFAULT_CHARSET;
  }
}

ui::Font WindowFont(int height, ui::Color color) {
  ui::Font font;
  font.Height = height;
  font.TextColor = color;
  font.Charset = CharsetOfCodePage(GetACP());
  return font;
}

}  // namespace ui::win32
