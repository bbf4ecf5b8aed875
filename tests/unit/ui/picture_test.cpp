/*
 * Checks the loading of PNG and JPEG pictures and the alpha handling of PngPicture, on fixtures
 * encoded at run time by libpng and libjpeg. Each fixture goes from raw bytes through an encoder
 * into the loader, and the resulting pixels are compared with the input. PNG pixels must match
 * exactly, while JPEG ones may differ slightly because the format is lossy. Bytes that cannot be
 * decoded must raise a PictureError, and where the message is checked it must contain the
 * picture's name.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "ui/jpeg_decode.h"
#include "ui/png_picture.h"

namespace ui {
namespace {

using common::Bytes;

// Encodes `pixels` (in the byte order `format` names) as a PNG with libpng's writer.
Bytes EncodePng(png_uint_32 format, int width, int height, const void* pixels,
                const void* colormap = nullptr, int colormapEntries = 0) {
  // Zeroed first, as libpng's simplified interface expects; the version must be set before the
  // write call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
  png_alloc_size_t size = 0;
  // Called twice: with a null buffer libpng only reports the size needed, and the second call
  // writes into a buffer of that size. A row stride of 0 means tightly packed rows.
  EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap), 0);
  Bytes bytes(size);
  EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap), 0)
      << image.message;
  // The second call stores the number of bytes actually written, so any surplus is cut off.
  bytes.resize(size);
  return bytes;
}

TEST(PngPicture, LoadsEachColourTypeAsBgra) {
  // Two pixels: opaque red, then green at alpha 128. Expected colours hold alpha in the top byte,
  // so the second becomes 0x8000FF00.
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128};
  const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  const std::uint8_t gray[] = {0, 200};
  // Reversed on purpose of the lookup: the first pixel takes palette entry 1 (250, 251, 252) and
  // the second entry 0, so a loader that ignores the indices is noticed.
  const std::uint8_t indices[] = {1, 0};
  const std::uint8_t palette[] = {1, 2, 3, 250, 251, 252};
  const struct {
    const char* name;
    Bytes png;
    PngColorType type;
    bool hasAlpha;
    Color first;
    Color second;
  } cases[] = {
      {"rgba", EncodePng(PNG_FORMAT_RGBA, 2, 1, rgba), PngColorType::Rgba, true, Rgb(255, 0, 0),
       0x8000FF00u},
      {"rgb", EncodePng(PNG_FORMAT_RGB, 2, 1, rgb), PngColorType::Rgb, false, Rgb(10, 20, 30),
       Rgb(40, 50, 60)},
      {"gray", EncodePng(PNG_FORMAT_GRAY, 2, 1, gray), PngColorType::Gray, false, Rgb(0, 0, 0),
       Rgb(200, 200, 200)},
      {"palette", EncodePng(PNG_FORMAT_RGB_COLORMAP, 2, 1, indices, palette, 2),
       PngColorType::Palette, false, Rgb(250, 251, 252), Rgb(1, 2, 3)},
  };
  for (const auto& c : cases) {
    const PngPicture picture = PngPicture::Load(c.png, c.name);
    EXPECT_EQ(picture.Width(), 2) << c.name;
    EXPECT_EQ(picture.Height(), 1) << c.name;
    EXPECT_EQ(picture.ColorType(), c.type) << c.name;
    EXPECT_EQ(picture.HasAlpha(), c.hasAlpha) << c.name;
    EXPECT_EQ(picture.Pixels().At(0, 0), c.first) << c.name;
    EXPECT_EQ(picture.Pixels().At(1, 0), c.second) << c.name;
  }
}

TEST(PngPicture, BytesThatAreNoPngNameThePicture) {
  const Bytes junk = {'n', 'o', 't', ' ', 'p', 'n', 'g', 0, 1, 2, 3, 4};
  try {
    PngPicture::Load(junk, "close_over.png");
    FAIL() << "junk was accepted";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("close_over.png"), std::string::npos) << e.what();
  }
  // A PNG cut short after its header.
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
  Bytes truncated = EncodePng(PNG_FORMAT_RGB, 2, 1, rgb);
  // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the whole header and
  // break off inside the next chunk.
  truncated.resize(40);
  EXPECT_THROW(PngPicture::Load(truncated, "cut.png"), PictureError);
}

TEST(PngPicture, AddAlphaChannelGivesTheTypeWithAlpha) {
  // Gray and Rgb change to their counterparts with alpha. Palette keeps its type, yet reports
  // alpha afterwards like the others.
  const struct {
    PngColorType before;
    PngColorType after;
  } cases[] = {
      {PngColorType::Gray, PngColorType::GrayAlpha},
      {PngColorType::Rgb, PngColorType::Rgba},
      {PngColorType::Palette, PngColorType::Palette},
      {PngColorType::Rgba, PngColorType::Rgba},
  };
  for (const auto& c : cases) {
    PngPicture picture(Image(3, 2, Rgb(7, 8, 9)), c.before);
    picture.AddAlphaChannel();
    EXPECT_EQ(picture.ColorType(), c.after);
    EXPECT_TRUE(picture.HasAlpha());
    // The last pixel of the last row: the added alpha starts opaque, so the picture looks the same
    // as before.
    EXPECT_EQ(picture.AlphaValues(1).Get(2), 255);
  }
}

TEST(PngPicture, AlphaRowsReadAndWriteInPlace) {
  PngPicture picture(Image(2, 2, Rgb(10, 20, 30)), PngColorType::Rgba);
  // Writes through to the picture: 85 is 0x55 and lands above the unchanged colour 10, 20, 30,
  // which is 0x0A141E. Row 1, column 0 is pixel (0, 1).
  picture.AlphaValues(1).Set(0, 85);
  EXPECT_EQ(picture.Pixels().At(0, 1), 0x550A141Eu);
  // The neighbour in the same row keeps its alpha, so one Set touches one pixel.
  EXPECT_EQ(picture.Pixels().At(1, 1), Rgb(10, 20, 30));
  EXPECT_EQ(picture.AlphaValues(0).Size(), 2);
}

// Encodes one colour at quality 95, which keeps the loss small enough for the narrow tolerance
// used below.
Bytes EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Lets libjpeg allocate and grow the buffer. It belongs to the caller, so it is copied and then
  // freed at the end.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Every scanline is equal, so one row is built and passed again until next_scanline reaches the
  // height.
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x)
    row.insert(row.end(), {r, g, b});
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

TEST(DecodeJpeg, GivesOpaqueBgraPixels) {
  const Image image = DecodeJpeg(EncodeJpeg(21, 13, 200, 100, 50), "back.jpg");
  // Stops the test on a wrong size, since the pixel reads below assume 21 x 13.
  ASSERT_EQ(image.GetSize(), (Size{21, 13}));
  // Both extreme corners and the middle; the corner (20, 12) lies in blocks that are only partly
  // used, as JPEG works in 8 x 8 blocks.
  for (const Point p : {Point{0, 0}, Point{20, 12}, Point{10, 6}}) {
    const Color c = image.At(p.X, p.Y);
    // JPEG stores no alpha, so the decoder has to fill in 255 itself.
    EXPECT_EQ(AlphaOf(c), 255);
    // Colour conversion and quantisation may shift a channel a little, so up to 3 is allowed.
    EXPECT_NEAR(RedOf(c), 200, 3);
    EXPECT_NEAR(GreenOf(c), 100, 3);
    EXPECT_NEAR(BlueOf(c), 50, 3);
  }
}

TEST(DecodeJpeg, DamagedBytesNameThePicture) {
  Bytes cut = EncodeJpeg(16, 16, 1, 2, 3);
  cut.resize(cut.size() / 3);
  const Bytes notJpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  // Three ways to fail: data that breaks off, a foreign signature and no bytes at all.
  for (const Bytes& bytes : {cut, notJpeg, Bytes{}}) {
    try {
      DecodeJpeg(bytes, "Image1.jpg");
      FAIL() << "accepted bytes that are no JPEG";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find("Image1.jpg"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ui
