/*
 * Blends a picture over its control, through a stretched copy when the sizes differ.
 */
#include "ui/picture.h"

namespace ui {

void Picture::SetImage(Image image) {
  image_ = std::move(image);
  // Paint compares sizes only, so a copy of the old image would pass for current.
  stretched_ = Image();
  Invalidate();
}

void Picture::Paint(Canvas& canvas, TextRenderer&) {
  if (image_.IsEmpty())
    return;
  const Size size{Width(), Height()};
  if (image_.GetSize() == size) {
    canvas.BlendImage(image_, {0, 0});
    return;
  }
  if (stretched_.GetSize() != size)
    stretched_ = image_.Stretched(size);
  canvas.BlendImage(stretched_, {0, 0});
}

}  // namespace ui
