#pragma once
// A picture in memory: 32-bit BGRA pixels with straight (not premultiplied) alpha, top row first.

#include <cstdint>
#include <vector>

#include "common/bytes/error.h"
#include "common/format/installer_layout.h"
#include "ui/color.h"
#include "ui/geometry.h"

namespace ui {

// The largest picture the programs decode: the pixels of the largest page background the builder
// accepts, 2104 x 1520 (12 MB of BGRA). Their pictures are a few hundred pixels wide; a header
// stating more is damage, refused before anything is allocated.
inline constexpr std::uint64_t kMaximumPicturePixels =
    std::uint64_t{common::kMaximumBackgroundWidth} * common::kMaximumBackgroundHeight;

// A picture that cannot be decoded; the message names the picture and the reason.
class PictureError : public common::Error {
 public:
  using common::Error::Error;
};

class Image {
 public:
  Image() = default;
  // A picture of the given size, every pixel `fill`.
  Image(int width, int height, Color fill = 0);

  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  Size GetSize() const noexcept { return {width_, height_}; }
  bool IsEmpty() const noexcept { return width_ == 0 || height_ == 0; }

  Color* Row(int y) noexcept { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
  const Color* Row(int y) const noexcept {
    return pixels_.data() + static_cast<std::size_t>(y) * Stride();
  }
  Color& At(int x, int y) noexcept { return Row(y)[x]; }
  Color At(int x, int y) const noexcept { return Row(y)[x]; }
  Color* Data() noexcept { return pixels_.data(); }

  // This picture resampled to `size` (nearest pixel); used once per size by stretched pictures.
  Image Stretched(Size size) const;

 private:
  std::size_t Stride() const noexcept { return static_cast<std::size_t>(width_); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

}  // namespace ui
