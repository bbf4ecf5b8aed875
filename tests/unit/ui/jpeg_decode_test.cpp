// JPEG pictures through the Linux build's decoder, with fixtures from libjpeg's encoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "common/format/installer_layout.h"
#include "tests/unit/ui/solid_picture_check.h"
#include "ui/jpeg_decode.h"

namespace ui {
namespace {

using common::Bytes;

// Makes a one-colour JPEG in memory. libjpeg's standard error handler ends the process on a fatal
// error, so a failing fixture does not return here.
Bytes EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Derives its settings from in_color_space, so the input format is set before it and the quality
  // after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x)
    row.insert(row.end(), {r, g, b});
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // jpeg_finish_compress has flushed the data and set the final size. The bytes are copied out
  // because the buffer comes from malloc and is not released by jpeg_destroy_compress.
  Bytes bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

TEST(DecodeJpeg, GivesOpaqueBgraPixels) {
  // Neither side is a multiple of JPEG's 8 x 8 blocks, so the decoder must drop the padding at the
  // right and bottom.
  const Image image = DecodeJpeg(EncodeJpeg(21, 13, 200, 100, 50), "back.jpg");
  testing::ExpectOpaqueSolidPicture(image, {21, 13}, 200, 100, 50);
}

TEST(DecodeJpeg, DamagedBytesNameThePicture) {
  Bytes cut = EncodeJpeg(16, 16, 1, 2, 3);
  // Keeps the valid start of the file, so the failure comes later than for the GIF signature or
  // the empty input.
  cut.resize(cut.size() / 3);
  const Bytes notJpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  for (const Bytes& bytes : {cut, notJpeg, Bytes{}}) {
    try {
      DecodeJpeg(bytes, "Image1.jpg");
      FAIL() << "accepted bytes that are no JPEG";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find("Image1.jpg"), std::string::npos) << e.what();
    }
  }
}

// The decoder takes no more pixels than the largest background the builder lets in: a header
// stating one column more is refused before the pixels are allocated.
TEST(DecodeJpeg, RefusesMorePixelsThanTheLargestBackground) {
  const int width = common::kMaximumBackgroundWidth;
  const int height = common::kMaximumBackgroundHeight;
  // Exactly the limit is still accepted, which fixes the boundary from below.
  EXPECT_EQ(DecodeJpeg(EncodeJpeg(width, height, 9, 9, 9), "big.jpg").Width(), width);
  // A small picture whose frame header (the first 0xFFC0 segment) states one column too many.
  Bytes stated = EncodeJpeg(16, 16, 9, 9, 9);
  // Skips the two-byte start marker, then hops from segment to segment. A segment's length counts
  // its own two bytes but not the two of the marker, hence the extra 2.
  std::size_t frame = 2;
  while (!(stated[frame] == 0xFF && stated[frame + 1] == 0xC0))
    frame += 2 + static_cast<std::size_t>((stated[frame + 2] << 8) | stated[frame + 3]);
  // After the marker, the length and one precision byte come the height and then the width, each
  // with its high byte first.
  stated[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  stated[frame + 6] = static_cast<std::uint8_t>(height);
  stated[frame + 7] = static_cast<std::uint8_t>((width + 1) >> 8);
  stated[frame + 8] = static_cast<std::uint8_t>(width + 1);
  try {
    DecodeJpeg(stated, "huge.jpg");
    FAIL() << "decoded " << width + 1 << " x " << height;
  } catch (const PictureError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("huge.jpg"), std::string::npos) << what;
    // The message must state the size as width x height, as read from the header.
    EXPECT_NE(what.find(std::to_string(width + 1) + " x " + std::to_string(height)),
              std::string::npos)
        << what;
  }
}

}  // namespace
}  // namespace ui
