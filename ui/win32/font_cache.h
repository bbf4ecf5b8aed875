#pragma once
// The GDI fonts of the model's font descriptions, created once per description and kept for the
// program's life (a window uses a handful).

#include <windows.h>

#include <vector>

#include "ui/text.h"
#include "ui/win32/gdi_handles.h"

namespace ui::win32 {

class FontCache {
 public:
  // The font for `font` (its face, character height, character set and weight; not its colour).
  HFONT Get(const Font& font);

 private:
  struct Entry {
    Font Key;
    FontHandle Handle;
  };
  std::vector<Entry> entries_;
};

// The fonts of every window of the program.
FontCache& SharedFonts();

}  // namespace ui::win32
