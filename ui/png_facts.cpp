/*
 * Walks a PNG's chunks from the signature to the first IDAT and collects size, colour type and
 * alpha without decoding a pixel. The first chunk has to be the header; after it only tRNS changes
 * the result, and other chunks are stepped over by their length. The loop ends only by returning
 * at IDAT or by throwing.
 */
#include "ui/png_facts.h"

#include <algorithm>
#include <array>
#include <string>

#include "ui/image.h"

namespace ui {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFraming = 12;  // length, type and checksum around the data

std::uint32_t BigEndian32(const std::uint8_t* p) noexcept {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Guards the cast to PngColorType, which has enumerators for just these five values.
bool IsColorType(std::uint8_t value) noexcept {
  return value == 0 || value == 2 || value == 3 || value == 4 || value == 6;
}

}  // namespace

PngFacts ReadPngFacts(common::ByteView data, std::string_view name) {
  // Builds the error without throwing it, so each call site shows its own throw.
  const auto fail = [&](std::size_t offset, std::string_view problem) {
    return PictureError("cannot read the PNG picture " + std::string(name) + ": " +
                        std::string(problem) + " (offset " + std::to_string(offset) + ")");
  };
  if (data.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), data.begin())) {
    throw fail(0, "no PNG signature");
  }
  PngFacts facts;
  bool sawHeader = false;
  std::size_t offset = kSignature.size();
  while (true) {
    // The offset never passes the end, since each chunk is checked before it is stepped over; the
    // subtraction therefore cannot wrap.
    if (data.size() - offset < kChunkFraming)
      throw fail(offset, "the chunks end before the image data");
    const std::uint32_t length = BigEndian32(&data[offset]);
    const std::string_view type(reinterpret_cast<const char*>(&data[offset + 4]), 4);
    // Compares with what is left instead of adding to the offset, which a huge length could
    // overflow. With 40 bytes and offset 8, at most 40 - 8 - 12 = 20 bytes of data fit.
    if (length > data.size() - offset - kChunkFraming)
      throw fail(offset, "chunk " + std::string(type) + " runs past the end");
    const std::uint8_t* body = &data[offset + 8];
    if (!sawHeader) {
      if (type != "IHDR" || length != 13)
        throw fail(offset, "the first chunk is no 13-byte IHDR header");
      facts.Width = BigEndian32(body);
      facts.Height = BigEndian32(body + 4);
      if (facts.Width == 0 || facts.Height == 0)
        throw fail(offset + 8, "the header gives a size of 0");
      if (std::uint64_t{facts.Width} * facts.Height > kMaximumPicturePixels) {
        throw fail(offset + 8, "the header's size " + std::to_string(facts.Width) + " x " +
                                   std::to_string(facts.Height) +
                                   " is larger than any picture shown");
      }
      // Byte 9 of the body follows 8 bytes of length and type, hence offset + 17 in the message.
      if (!IsColorType(body[9]))
        throw fail(offset + 17,
                   "the header's colour type " + std::to_string(body[9]) + " is unknown");
      facts.ColorType = static_cast<PngColorType>(body[9]);
      facts.HasAlpha =
          facts.ColorType == PngColorType::GrayAlpha || facts.ColorType == PngColorType::Rgba;
      sawHeader = true;
    } else if (type == "tRNS") {
      facts.HasAlpha = true;
    } else if (type == "IDAT") {
      return facts;
    }
    // The 13-byte header moves the offset from 8 to 8 + 12 + 13 = 33.
    offset += kChunkFraming + length;
  }
}

}  // namespace ui
