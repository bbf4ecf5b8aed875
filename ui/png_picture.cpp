#include "ui/png_picture.h"

#include <utility>

#include "ui/png_pixels.h"

namespace ui {
namespace {

bool TypeHasAlpha(PngColorType type) noexcept {
  return type == PngColorType::GrayAlpha || type == PngColorType::Rgba;
}

}  // namespace

PngPicture::PngPicture(Image pixels, PngColorType type)
    : pixels_(std::move(pixels)), type_(type), hasAlpha_(TypeHasAlpha(type)) {}

PngPicture PngPicture::Load(common::ByteView data, std::string_view name) {
  // The header's facts first: they refuse what is no PNG before a decoder sees it, and give the
  // colour type the same way in every build. A transparency chunk counts as alpha: a grey or
  // colour picture with one reads as the type with alpha (its pixels carry that alpha once
  // decoded), a palette picture keeps its type and has alpha.
  const PngFacts facts = ReadPngFacts(data, name);
  PngColorType type = facts.ColorType;
  if (facts.HasAlpha && type == PngColorType::Gray)
    type = PngColorType::GrayAlpha;
  else if (facts.HasAlpha && type == PngColorType::Rgb)
    type = PngColorType::Rgba;
  PngPicture result(DecodePngPixels(data, name), type);
  result.hasAlpha_ = facts.HasAlpha;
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
