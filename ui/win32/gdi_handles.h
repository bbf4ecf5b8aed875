#pragma once
// Owning handles for the GDI and window objects of the host, released by their own functions.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace ui::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct MemoryDcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct WindowDeleter {
  void operator()(HWND window) const noexcept { DestroyWindow(window); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using BrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// A colour of the model (0xAARRGGBB) as GDI's COLORREF (0x00BBGGRR), and back.
inline COLORREF ToColorRef(std::uint32_t color) noexcept {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}
inline std::uint32_t FromColorRef(COLORREF color) noexcept {
  return 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
         (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

}  // namespace ui::win32
