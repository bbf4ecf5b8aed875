#pragma once
// CompressedResource: a little-endian int32 uncompressed length followed by one stream, zlib or
// xz, told apart by the stream's first bytes (common/format/stream_codec.h). Every reader bounds
// both the same way: a stated length that is negative or more than the stream can deliver
// (MaxExpansion) is refused before anything is allocated, the stream must deliver exactly that
// length, its own check must hold and nothing may follow it.

#include <functional>
#include <memory>

#include "common/bytes/bytes.h"
#include "common/format/stream_codec.h"

namespace common {

// Compression levels of the writer, libdeflate's: 0 stores, 1 is fastest, 12 smallest. The
// default is the best size for the time on payloads of installers.
inline constexpr int kMinCompressionLevel = 0;
inline constexpr int kDefaultCompressionLevel = 9;
inline constexpr int kMaxCompressionLevel = 12;

// How a writer compresses a resource: a zlib stream at one of libdeflate's levels, or an xz stream,
// which has one setting (common/format/xz_stream_writer.h).
struct Compression {
  Codec Kind = Codec::Zlib;
  int Level = kDefaultCompressionLevel;  // of a zlib stream

  static Compression Zlib(int level) noexcept { return {Codec::Zlib, level}; }
  static Compression Xz() noexcept { return {Codec::Xz, kDefaultCompressionLevel}; }
  friend bool operator==(const Compression&, const Compression&) = default;
};

// The codec of a compressed resource's stream, told by its first bytes (Codec::Zlib for a
// resource too short to hold any: its reader names the fault).
Codec ResourceCodec(ByteView resource) noexcept;

// Inflates a whole CompressedResource into memory.
// The result holds exactly the stated length. Raises ReadError when the resource is shorter than
// its length field, DecompressionError when the length is negative or more than the stream can
// deliver from the bytes that follow (MaxExpansion; refused before the buffer is allocated),
// the stream is damaged, ends before it delivers the stated length or before its checksum, or is
// followed by further bytes. A stream that inflates to more than the stated length yields its
// first bytes, which is how the format has always been read, once the whole stream has been
// inflated to its checksum: damage that only lengthens the output is refused too.
Bytes UnpackResource(ByteView resource);

// As UnpackResource, but a stream that inflates to more than the stated length is a
// DecompressionError too: what a tool that checks installers reads.
Bytes UnpackResourceExactly(ByteView resource);

// Inflates only the first `count` bytes of a CompressedResource (fewer when it states fewer), for
// a reader that needs the front of a large payload. Raises as UnpackResource for damage within
// them or a stream that ends before them; what lies behind them is not looked at.
Bytes UnpackResourceFront(ByteView resource, std::size_t count);

// Inflates a CompressedResource piece by piece, for a payload too long to hold whole: what
// UnpackResourceExactly checks, checked as the stream goes. Read delivers the payload front to
// back; Finish, once all of it is read, checks that the stream ends there, its checksum and all,
// with nothing behind it. Raises DecompressionError as UnpackResourceExactly does.
class ResourceInflater {
 public:
  // `done`, when given, is handed each piece of `resource` once it is inflated, for a caller that
  // reads the resource from a mapped file and can let the system drop its pages.
  explicit ResourceInflater(ByteView resource, std::function<void(ByteView)> done = {});
  ~ResourceInflater();
  ResourceInflater(const ResourceInflater&) = delete;
  ResourceInflater& operator=(const ResourceInflater&) = delete;

  // The payload's length, as the resource states it.
  std::size_t length() const noexcept { return length_; }
  Codec codec() const noexcept;
  std::size_t delivered() const noexcept { return delivered_; }
  // Fills all of `out` with the next bytes of the payload; raises when the stream ends first or
  // `out` reaches past the stated length.
  void Read(std::span<std::uint8_t> out);
  void Finish();

 private:
  class Stream;

  void Refill();

  ByteView compressed_;
  std::function<void(ByteView)> done_;
  std::size_t length_ = 0;
  std::size_t delivered_ = 0;
  std::size_t fed_ = 0;  // bytes of compressed_ handed to the decoder so far
  std::unique_ptr<Stream> stream_;
};

// Writes `payload` as a CompressedResource: its length, then one complete zlib stream at `level`
// and nothing after it. The one writer of the format: libdeflate, smaller and faster than zlib at
// equal levels. Raises FormatError for a payload of 2 GiB or more, a level outside 0 to 12, or a
// compressor that cannot be made.
Bytes PackResource(ByteView payload, int level = kDefaultCompressionLevel);
// Writes `payload` as a CompressedResource compressed as `compression` says; a zlib stream's
// bytes are PackResource's at its level.
Bytes PackResource(ByteView payload, const Compression& compression);

}  // namespace common
