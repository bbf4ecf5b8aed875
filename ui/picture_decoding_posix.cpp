// The picture decoders of the Linux build: libjpeg and libpng.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "ui/jpeg_decode.h"
#include "ui/png_pixels.h"

namespace ui {
namespace {

// libjpeg reports errors through a callback that must not return; it jumps back to the decoder
// with the library's message (C++ exceptions cannot pass through the C library).
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

// Runs the decoding steps that may fail; false with `errors.message` set when one did.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, common::ByteView data,
            Image& result) {
  if (setjmp(errors.jump) != 0)
    return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (std::uint64_t{info.output_width} * info.output_height > kMaximumPicturePixels) {
    std::snprintf(errors.message, sizeof errors.message,
                  "its size %u x %u is larger than any picture shown", info.output_width,
                  info.output_height);
    return false;
  }
  result = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    auto* row = reinterpret_cast<JSAMPROW>(result.Row(static_cast<int>(info.output_scanline)));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

struct PngImageFreer {
  void operator()(png_image* image) const noexcept { png_image_free(image); }
};

}  // namespace

Image DecodeJpeg(common::ByteView data, std::string_view name) {
  if (data.empty())
    throw PictureError("cannot read the JPEG picture " + std::string(name) + ": it is empty");
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = IgnoreMessage;
  Image result;
  const bool decoded = Decode(info, errors, data, result);
  jpeg_destroy_decompress(&info);
  if (!decoded) {
    throw PictureError("cannot read the JPEG picture " + std::string(name) + ": " + errors.message);
  }
  return result;
}

Image DecodePngPixels(common::ByteView data, std::string_view name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::unique_ptr<png_image, PngImageFreer> release(&image);
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0)
    throw PictureError("cannot read the PNG picture " + std::string(name) + ": " + image.message);
  image.format = PNG_FORMAT_BGRA;
  Image pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  if (png_image_finish_read(&image, nullptr, pixels.Data(), 0, nullptr) == 0)
    throw PictureError("cannot decode the PNG picture " + std::string(name) + ": " + image.message);
  return pixels;
}

}  // namespace ui
