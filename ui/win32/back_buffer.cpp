/*
 * Owns a 32-bit bitmap selected into a memory device context, so GDI drawing and writes through
 * pixels_ reach the same pixels. Resize replaces both when the size changes, and a width or height
 * of 0 or less leaves no buffer.
 */
#include "ui/win32/back_buffer.h"

#include <string>

#include "platform/errors.h"

namespace ui::win32 {

BackBuffer::~BackBuffer() {
  Release();
}

void BackBuffer::Release() noexcept {
  // GDI does not delete a bitmap that is still selected, so the previous one goes back in before
  // bitmap_ and then dc_ are freed.
  if (dc_ && previousBitmap_ != nullptr)
    SelectObject(dc_.get(), previousBitmap_);
  previousBitmap_ = nullptr;
  bitmap_.reset();
  dc_.reset();
  pixels_ = nullptr;
  size_ = {};
}

void BackBuffer::Resize(Size size) {
  if (size == size_ && dc_)
    return;
  Release();
  if (size.Width <= 0 || size.Height <= 0)
    return;
  const std::string what = "cannot create the back buffer of " + std::to_string(size.Width) +
                           " x " + std::to_string(size.Height) + " pixels";
  dc_.reset(CreateCompatibleDC(nullptr));
  if (!dc_)
    platform::ThrowLastError(what);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.Width;
  info.bmiHeader.biHeight = -size.Height;  // top-down rows, as the canvas has them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || bits == nullptr)
    platform::ThrowLastError(what);
  previousBitmap_ = SelectObject(dc_.get(), bitmap_.get());
  pixels_ = static_cast<Color*>(bits);
  // Set last: if a step above throws, size_ is still empty and a repeated call tries again.
  size_ = size;
}

}  // namespace ui::win32
