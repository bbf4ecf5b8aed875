#pragma once
// The two codecs a compressed resource's stream may use, told apart by the stream's own first
// bytes, so that no field of the format changes meaning: an xz stream begins with its six-byte
// magic, and anything else is read as the zlib stream the format has always carried (zlib's own
// header check then names what is wrong with it).
//
//   zlib  RFC 1950: a two-byte header, deflate data, the Adler-32 of the payload.
//   xz    one xz stream (xz file format 1.0.4) of LZMA2 blocks with a CRC-64 or CRC-32 check and
//         no padding after it; the dictionary no larger than the payload needs (DictionaryFor).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/bytes/bytes.h"

namespace common {

enum class Codec { Zlib, Xz };

inline constexpr std::array<std::uint8_t, 6> kXzMagic = {0xFD, 0x37, 0x7A, 0x58, 0x5A, 0x00};

// Xz when `stream` begins with kXzMagic, otherwise Zlib.
Codec CodecOf(ByteView stream) noexcept;
// "zlib" or "xz": the name in error messages, in setupkit's reports and in product descriptions'
// errors.
std::string_view CodecName(Codec codec) noexcept;

// The most payload bytes one byte of a stream can deliver, by which a reader refuses a stated
// length before it allocates for it. Deflate: a 258-byte match in two bits, 1032. LZMA: its most
// likely bit costs at least 0.022 bits and a 273-byte repeat takes a dozen bits, about 8,400 bytes
// for each byte (xz's own output for a long run of zeros reaches 6,900); twice that is the bound.
std::size_t MaxExpansion(Codec codec) noexcept;

// The LZMA2 dictionary of an xz stream for a payload of `length` bytes: the payload's length,
// at least 4 KiB and at most 64 MiB (the strongest preset's). A larger dictionary finds nothing
// more, and the reader's memory is bounded by it.
std::uint32_t DictionaryFor(std::uint64_t length) noexcept;

// Decodes one stream, fed in pieces. Decode takes bytes from the front of `in` and writes to the
// front of `out`, advancing both past what it used, and returns true once the stream has ended
// with its check verified; bytes after the end are left in `in`. Raises DecompressionError for a
// damaged stream, std::bad_alloc when its decoder cannot get memory.
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  virtual bool Decode(ByteView& in, std::span<std::uint8_t>& out) = 0;
};

// A decoder for a stream of `codec` that states a payload of `length` bytes; an xz decoder
// refuses a stream whose dictionary needs more memory than DictionaryFor(length) does.
std::unique_ptr<StreamDecoder> MakeStreamDecoder(Codec codec, std::size_t length);

}  // namespace common
