#pragma once
// The back buffer of a form window: a top-down 32-bit DIB section selected into a memory device
// context, so that the canvas writes its pixels directly and GDI draws text on the same bits.

#include <windows.h>

#include "ui/canvas.h"
#include "ui/win32/gdi_handles.h"

namespace ui::win32 {

class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  ~BackBuffer();

  // Makes the buffer `size` large; its content is undefined until composed.
  void Resize(Size size);
  Size GetSize() const noexcept { return size_; }
  HDC Dc() const noexcept { return dc_.get(); }
  Canvas GetCanvas() noexcept { return Canvas(pixels_, size_.Width, size_.Height, size_.Width); }

 private:
  void Release() noexcept;

  MemoryDc dc_;
  BitmapHandle bitmap_;
  HGDIOBJ previousBitmap_ = nullptr;
  Color* pixels_ = nullptr;
  Size size_;
};

}  // namespace ui::win32
