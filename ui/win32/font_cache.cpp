/*
 * Looks a font up by its description and creates it on the first request. The cache keeps
 * ownership of the handles it returns, so callers select them but must not delete them.
 */
#include "ui/win32/font_cache.h"

#include "platform/errors.h"

namespace ui::win32 {

HFONT FontCache::Get(const Font& font) {
  Font key = font;
  // Colour is set on the device context, not in the font: the same face in red and in black shares
  // one entry.
  key.TextColor = 0;
  for (const Entry& entry : entries_) {
    if (entry.Key == key)
      return entry.Handle.get();
  }
  // A negative height asks for the character height, without the internal leading.
  HFONT handle = CreateFontA(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                             FALSE, font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Face.c_str());
  if (handle == nullptr)
    platform::ThrowLastError("cannot create the font " + font.Face);
  entries_.push_back({key, FontHandle(handle)});
  return handle;
}

FontCache& SharedFonts() {
  static FontCache fonts;
  return fonts;
}

}  // namespace ui::win32
