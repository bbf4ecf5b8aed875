#include "ui/png_picture.h"

#include <png.h>

#include <memory>
#include <string>

namespace ui {
namespace {

bool TypeHasAlpha(PngColorType type) noexcept {
  return type == PngColorType::GrayAlpha || type == PngColorType::Rgba;
}

// The header's colour type from what the simplified reader reports of the stored format.
PngColorType ColorTypeOf(png_uint_32 format) noexcept {
  if ((format & PNG_FORMAT_FLAG_COLORMAP) != 0)
    return PngColorType::Palette;
  const bool color = (format & PNG_FORMAT_FLAG_COLOR) != 0;
  const bool alpha = (format & PNG_FORMAT_FLAG_ALPHA) != 0;
  if (color)
    return alpha ? PngColorType::Rgba : PngColorType::Rgb;
  return alpha ? PngColorType::GrayAlpha : PngColorType::Gray;
}

struct ImageFreer {
  void operator()(png_image* image) const noexcept { png_image_free(image); }
};

}  // namespace

PngPicture::PngPicture(Image pixels, PngColorType type)
    : pixels_(std::move(pixels)), type_(type), hasAlpha_(TypeHasAlpha(type)) {}

PngPicture PngPicture::Load(common::ByteView data, std::string_view name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::unique_ptr<png_image, ImageFreer> release(&image);
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0)
    throw PictureError("cannot read the PNG picture " + std::string(name) + ": " + image.message);
  // A transparency chunk counts as alpha: a grey or colour picture with one reads as the type
  // with alpha, a palette picture keeps its type and has alpha.
  const PngColorType type = ColorTypeOf(image.format);
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;
  Image pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  if (png_image_finish_read(&image, nullptr, pixels.Data(), 0, nullptr) == 0)
    throw PictureError("cannot decode the PNG picture " + std::string(name) + ": " + image.message);
  PngPicture result(std::move(pixels), type);
  result.hasAlpha_ = hasAlpha;
  return result;
}

void PngPicture::AddAlphaChannel() {
  if (hasAlpha_)
    return;
  // The pixels are stored with alpha already, every value 255; only the type changes.
  if (type_ == PngColorType::Gray)
    type_ = PngColorType::GrayAlpha;
  else if (type_ == PngColorType::Rgb)
    type_ = PngColorType::Rgba;
  hasAlpha_ = true;
}

}  // namespace ui
