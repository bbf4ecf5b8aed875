#pragma once
// What a PNG's chunks say about its pixels before any decoding: the colour type of its header
// and whether it carries alpha (an alpha channel, or a transparency chunk before the image
// data). Read the same way whichever decoder then turns the bytes into pixels.

#include <cstdint>
#include <string_view>

#include "common/bytes/bytes.h"

namespace ui {

// The colour types of a PNG header.
enum class PngColorType : std::uint8_t {
  Gray = 0,
  Rgb = 2,
  Palette = 3,
  GrayAlpha = 4,
  Rgba = 6,
};

struct PngFacts {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  PngColorType ColorType = PngColorType::Rgba;
  bool HasAlpha = false;
};

// Reads the signature, the header and the chunks up to the first image data. Raises
// PictureError naming the picture (`name`), the chunk and its offset for bytes that are no PNG,
// a header that is not the first chunk or is malformed, or a chunk running past the end.
PngFacts ReadPngFacts(common::ByteView data, std::string_view name);

}  // namespace ui
