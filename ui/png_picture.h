#pragma once
// A PNG picture as the image button uses it: decoded to BGRA pixels, remembering the colour type
// of its header and whether it carries alpha, so that an alpha channel can be added and its
// alpha values read and written row by row. Pictures are values: assigning one copies it.

#include <cstdint>
#include <string_view>

#include "common/bytes/bytes.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/png_facts.h"

namespace ui {

// The alpha values of one row of a picture, one per pixel, readable and writable in place.
class AlphaRow {
 public:
  AlphaRow(Color* pixels, int width) noexcept : pixels_(pixels), width_(width) {}
  int Size() const noexcept { return width_; }
  std::uint8_t Get(int x) const noexcept { return AlphaOf(pixels_[x]); }
  void Set(int x, std::uint8_t alpha) noexcept {
    pixels_[x] = (pixels_[x] & 0x00FFFFFFu) | (Color{alpha} << 24);
  }

 private:
  Color* pixels_;
  int width_;
};

class PngPicture {
 public:
  // An empty picture: width and height 0.
  PngPicture() = default;
  // A picture of these pixels, as if loaded from a PNG of colour type `type`. A type without
  // alpha expects every pixel opaque.
  PngPicture(Image pixels, PngColorType type);
  // Decodes PNG bytes; `name` names the picture in the error raised for bytes that are no PNG.
  static PngPicture Load(common::ByteView data, std::string_view name);

  int Width() const noexcept { return pixels_.Width(); }
  int Height() const noexcept { return pixels_.Height(); }
  bool IsEmpty() const noexcept { return pixels_.IsEmpty(); }
  PngColorType ColorType() const noexcept { return type_; }
  // Whether the picture has alpha: an alpha channel, or a transparency table for a palette.
  bool HasAlpha() const noexcept { return hasAlpha_; }
  const Image& Pixels() const noexcept { return pixels_; }

  // Gives a picture without alpha an alpha channel with every value 255: grey becomes grey with
  // alpha, colour becomes colour with alpha, a palette gets a transparency table of 255s.
  void AddAlphaChannel();
  AlphaRow AlphaValues(int y) noexcept { return AlphaRow(pixels_.Row(y), Width()); }

  // Draws the picture at its own size with its top-left corner at `at`, blending its alpha over
  // what the canvas holds.
  void Draw(Canvas& canvas, Point at) const { canvas.BlendImage(pixels_, at); }

 private:
  Image pixels_;
  PngColorType type_ = PngColorType::Rgba;
  bool hasAlpha_ = true;
};

}  // namespace ui
