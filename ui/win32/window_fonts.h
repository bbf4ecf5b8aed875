#pragma once
// The fonts of the installer's and the uninstaller's windows: MS Sans Serif in the character set
// of the running ANSI code page, so that on a Chinese system the font mapper picks a face that
// holds the Chinese glyphs.

#include "ui/text.h"

namespace ui::win32 {

// The GDI character set of ANSI code page `codePage`: GB2312 for 936, Chinese Big5 for 950, the
// default set otherwise.
std::uint8_t CharsetOfCodePage(unsigned codePage);

// MS Sans Serif, `height` pixels at 96 dpi, in `color` and the running code page's character set.
ui::Font WindowFont(int height, ui::Color color);

}  // namespace ui::win32
