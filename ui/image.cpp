/*
 * Allocates filled pixel blocks and resamples them by nearest pixel.
 */
#include "ui/image.h"

#include <string>

#include "common/bytes/errors.h"

namespace ui {

Image::Image(int width, int height, Color fill) : width_(width), height_(height) {
  // Checked before the casts below, which would turn a negative size into a huge one.
  if (width < 0 || height < 0) {
    throw common::InvalidArgument("picture size " + std::to_string(width) + " x " +
                                  std::to_string(height) + " is negative");
  }
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Image Image::Stretched(Size size) const {
  Image result(size.Width, size.Height);
  // With no source pixels to read, the result stays zero-filled.
  if (IsEmpty())
    return result;
  for (int y = 0; y < size.Height; ++y) {
    // Truncation keeps the index below height_: 3 rows stretched to 5 read rows 0, 0, 1, 1, 2.
    const Color* source = Row(static_cast<int>(std::int64_t{y} * height_ / size.Height));
    Color* target = result.Row(y);
    for (int x = 0; x < size.Width; ++x)
      target[x] = source[std::int64_t{x} * width_ / size.Width];
  }
  return result;
}

}  // namespace ui
