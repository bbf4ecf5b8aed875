#pragma once
// A small PNG writer for test fixtures, on zlib alone so that the same fixtures reach every
// build's decoder: 8-bit samples, filter 0 on every row, optional palette and transparency.

#include <zlib.h>

#include <cstdint>
#include <string_view>

#include "common/bytes/bytes.h"
#include "ui/png_facts.h"

namespace ui::testing {

inline void AppendBigEndian32(common::Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void AppendChunk(common::Bytes& out, std::string_view type, common::ByteView data) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, &out[typeAt], static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

inline int ChannelsOf(PngColorType type) {
  switch (type) {
    case PngColorType::Gray:
    case PngColorType::Palette:
      return 1;
    case PngColorType::GrayAlpha:
      return 2;
    case PngColorType::Rgb:
      return 3;
    case PngColorType::Rgba:
      return 4;
  }
  return 0;
}

// `samples`: the rows' 8-bit samples one after another, in the channel order of `type` (R, G,
// B, A; grey, alpha; palette indices). `palette`: RGB triples; `transparency`: a tRNS chunk's
// bytes, written when not empty.
inline common::Bytes WritePng(int width, int height, PngColorType type, common::ByteView samples,
                              common::ByteView palette = {}, common::ByteView transparency = {}) {
  common::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  common::Bytes header;
  AppendBigEndian32(header, static_cast<std::uint32_t>(width));
  AppendBigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, static_cast<std::uint8_t>(type), 0, 0, 0});
  AppendChunk(png, "IHDR", header);
  if (!palette.empty())
    AppendChunk(png, "PLTE", palette);
  if (!transparency.empty())
    AppendChunk(png, "tRNS", transparency);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * ChannelsOf(type);
  common::Bytes filtered;
  for (int y = 0; y < height; ++y) {
    filtered.push_back(0);
    const auto row = samples.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
    filtered.insert(filtered.end(), row.begin(), row.end());
  }
  uLongf size = compressBound(static_cast<uLong>(filtered.size()));
  common::Bytes compressed(size);
  compress2(compressed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), 9);
  compressed.resize(size);
  AppendChunk(png, "IDAT", compressed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace ui::testing
