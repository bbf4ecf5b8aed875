#include "common/format/compressed_resource.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <memory>
#include <string>

#include "common/bytes/errors.h"

namespace common {
namespace {

// zlib counts in uInt; feed larger buffers in pieces.
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

// Deflate delivers at most 1032 bytes for each byte of its stream: a 258-byte match in two bits.
constexpr std::size_t kMaxInflateRatio = 1032;

std::string ZlibMessage(const z_stream& stream, int code) {
  if (stream.msg != nullptr)
    return stream.msg;
  return "zlib error " + std::to_string(code);
}

class Inflater {
 public:
  Inflater() {
    const int code = inflateInit(&stream_);
    if (code != Z_OK)
      throw DecompressionError("cannot start the decompressor: " + ZlibMessage(stream_, code));
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  z_stream& stream() noexcept { return stream_; }

 private:
  z_stream stream_{};
};

// Moves the next piece of input into the stream when it has run dry.
void Refill(z_stream& z, const std::uint8_t*& next, std::size_t& left) {
  if (z.avail_in != 0 || left == 0)
    return;
  const std::size_t piece = std::min(left, kMaxChunk);
  z.next_in = const_cast<Bytef*>(next);  // zlib's interface is not const-correct
  z.avail_in = static_cast<uInt>(piece);
  next += piece;
  left -= piece;
}

// Raises the error for an inflate() result that stops the stream: input that ran out before the
// stream's end (`left` is what remains to be fed), a preset dictionary, or damage.
void CheckInflateResult(const z_stream& z, int code, std::size_t left, std::size_t stated) {
  if (code == Z_BUF_ERROR && z.avail_in == 0 && left == 0) {
    throw DecompressionError("compressed resource ends early: the zlib stream is cut short after " +
                             std::to_string(z.total_out) + " of " + std::to_string(stated) +
                             " bytes");
  }
  if (code == Z_NEED_DICT) {
    throw DecompressionError(
        "compressed resource is damaged: its zlib stream asks for a preset dictionary");
  }
  if (code != Z_OK && code != Z_BUF_ERROR && code != Z_STREAM_END)
    throw DecompressionError("compressed resource is damaged: " + ZlibMessage(z, code));
}

// Inflates what is left of the stream into a scratch buffer up to its end, where zlib checks the
// Adler-32 of everything it delivered; raises for damage or a stream cut short on the way.
void InflateToTheEnd(z_stream& z, const std::uint8_t*& next, std::size_t& left,
                     std::size_t stated) {
  std::array<std::uint8_t, 4096> scratch{};
  for (;;) {
    Refill(z, next, left);
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    const int code = inflate(&z, Z_NO_FLUSH);
    if (code == Z_STREAM_END)
      return;
    CheckInflateResult(z, code, left, stated);
  }
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* decompressor) const noexcept {
    libdeflate_free_decompressor(decompressor);
  }
};

// The common case in one pass of libdeflate, which inflates about twice as fast as zlib: a stream
// that fills `payload` exactly, checksum included, and ends where the resource ends. False for
// anything else, which zlib then inflates again from the start and judges, so that every other
// outcome and every error text stays zlib's.
bool InflatesExactly(ByteView compressed, std::span<std::uint8_t> payload) {
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor)
    return false;
  std::size_t read = 0;
  std::size_t delivered = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress_ex(decompressor.get(), compressed.data(), compressed.size(),
                                    payload.data(), payload.size(), &read, &delivered);
  return result == LIBDEFLATE_SUCCESS && read == compressed.size() && delivered == payload.size();
}

enum class Extra { FirstBytesCount, IsAnError };

[[noreturn]] void LongerThanStated(std::size_t length) {
  throw DecompressionError("compressed resource inflates to more than the " +
                           std::to_string(length) + " bytes it states");
}

// The stated length of a resource, refused when it is negative or more than the stream behind it
// can deliver: a buffer of that length is allocated next, and a few damaged bytes must not claim
// gigabytes.
std::size_t StatedLength(ByteView resource) {
  ByteReader reader(resource);
  const std::int32_t stated = reader.ReadInt32("the uncompressed length of a compressed resource");
  if (stated < 0) {
    throw StatedLengthError("compressed resource states a negative length (" +
                            std::to_string(stated) + ")");
  }
  const auto length = static_cast<std::size_t>(stated);
  const std::size_t compressed = resource.size() - 4;
  if (compressed < length / kMaxInflateRatio) {
    throw StatedLengthError("compressed resource states " + std::to_string(length) +
                            " bytes, more than its " + std::to_string(compressed) +
                            " compressed bytes can hold");
  }
  return length;
}

[[noreturn]] void ShorterThanStated(std::size_t delivered, std::size_t length) {
  throw DecompressionError("compressed resource inflates to " + std::to_string(delivered) +
                           " bytes but states " + std::to_string(length));
}

[[noreturn]] void BytesBehindTheStream(std::size_t trailing) {
  throw DecompressionError("compressed resource has " + std::to_string(trailing) +
                           " bytes after the end of its zlib stream");
}

Bytes Unpack(ByteView resource, Extra extra) {
  const std::size_t length = StatedLength(resource);
  const ByteView compressed = resource.subspan(4);
  Bytes payload(length);
  if (InflatesExactly(compressed, payload))
    return payload;

  const std::uint8_t* next = compressed.data();
  std::size_t left = compressed.size();

  Inflater inflater;
  z_stream& z = inflater.stream();
  z.next_out = payload.data();
  z.avail_out = static_cast<uInt>(length);  // a 32-bit signed length always fits

  std::array<std::uint8_t, 1> overflow{};
  bool full = length == 0;
  for (;;) {
    Refill(z, next, left);
    if (full) {
      // The stated length is delivered; what follows may only be the end of the stream.
      z.next_out = overflow.data();
      z.avail_out = static_cast<uInt>(overflow.size());
    }
    const int code = inflate(&z, Z_NO_FLUSH);
    if (code == Z_STREAM_END)
      break;
    CheckInflateResult(z, code, left, length);
    if (full && z.avail_out == 0) {
      if (extra == Extra::IsAnError)
        LongerThanStated(length);
      // Longer than stated: the first bytes count, once the rest of the stream has been
      // inflated to its checksum, so that damage which only lengthens the output is refused.
      InflateToTheEnd(z, next, left, length);
      return payload;
    }
    full = full || z.avail_out == 0;
  }

  if (z.total_out > length) {
    if (extra == Extra::IsAnError)
      LongerThanStated(length);
    return payload;  // longer than stated, checked to its end: the first bytes count
  }
  if (z.total_out < length)
    ShorterThanStated(z.total_out, length);
  const std::size_t trailing = z.avail_in + left;
  if (trailing != 0)
    BytesBehindTheStream(trailing);
  return payload;
}

// Compressed bytes are handed to zlib in pieces of this length; a caller reading from a mapped
// file is told of each piece when zlib is done with it.
constexpr std::size_t kInflatePiece = std::size_t{1} << 20;

}  // namespace

class ResourceInflater::Stream {
 public:
  Inflater Zlib;
  ByteView Piece;  // handed to zlib, not yet reported done
  bool Ended = false;
};

ResourceInflater::ResourceInflater(ByteView resource, std::function<void(ByteView)> done)
    : done_(std::move(done)), stream_(std::make_unique<Stream>()) {
  length_ = StatedLength(resource);
  compressed_ = resource.subspan(4);
}

ResourceInflater::~ResourceInflater() = default;

void ResourceInflater::Refill() {
  z_stream& z = stream_->Zlib.stream();
  if (z.avail_in != 0 || fed_ == compressed_.size())
    return;
  if (done_ && !stream_->Piece.empty())
    done_(stream_->Piece);
  stream_->Piece = compressed_.subspan(fed_, std::min(kInflatePiece, compressed_.size() - fed_));
  z.next_in = const_cast<Bytef*>(stream_->Piece.data());  // zlib's interface is not const-correct
  z.avail_in = static_cast<uInt>(stream_->Piece.size());
  fed_ += stream_->Piece.size();
}

void ResourceInflater::Read(std::span<std::uint8_t> out) {
  if (out.size() > length_ - delivered_)
    ShorterThanStated(delivered_, length_);  // a reader asks past what the resource states
  z_stream& z = stream_->Zlib.stream();
  std::size_t filled = 0;
  while (filled < out.size()) {
    if (stream_->Ended)
      ShorterThanStated(delivered_ + filled, length_);
    Refill();
    const std::size_t want = std::min(out.size() - filled, kMaxChunk);
    z.next_out = out.data() + filled;
    z.avail_out = static_cast<uInt>(want);
    const int code = inflate(&z, Z_NO_FLUSH);
    filled += want - z.avail_out;
    if (code == Z_STREAM_END)
      stream_->Ended = true;
    else
      CheckInflateResult(z, code, compressed_.size() - fed_, length_);
  }
  delivered_ += filled;
}

void ResourceInflater::Finish() {
  if (delivered_ != length_)
    ShorterThanStated(delivered_, length_);  // not all read: the caller's fault, named as damage
  z_stream& z = stream_->Zlib.stream();
  std::array<std::uint8_t, 1> overflow{};
  while (!stream_->Ended) {
    Refill();
    z.next_out = overflow.data();
    z.avail_out = static_cast<uInt>(overflow.size());
    const int code = inflate(&z, Z_NO_FLUSH);
    if (z.avail_out == 0)
      LongerThanStated(length_);
    if (code == Z_STREAM_END)
      stream_->Ended = true;
    else
      CheckInflateResult(z, code, compressed_.size() - fed_, length_);
  }
  const std::size_t trailing = z.avail_in + (compressed_.size() - fed_);
  if (trailing != 0)
    BytesBehindTheStream(trailing);
  if (done_ && !stream_->Piece.empty())
    done_(stream_->Piece);
  stream_->Piece = {};
}

Bytes UnpackResource(ByteView resource) {
  return Unpack(resource, Extra::FirstBytesCount);
}

Bytes UnpackResourceExactly(ByteView resource) {
  return Unpack(resource, Extra::IsAnError);
}

Bytes UnpackResourceFront(ByteView resource, std::size_t count) {
  ByteReader reader(resource);
  const std::int32_t stated = reader.ReadInt32("the uncompressed length of a compressed resource");
  if (stated < 0) {
    throw DecompressionError("compressed resource states a negative length (" +
                             std::to_string(stated) + ")");
  }
  const std::size_t length = std::min(count, static_cast<std::size_t>(stated));
  Bytes front(length);
  if (length == 0)
    return front;

  const ByteView compressed = resource.subspan(4);
  const std::uint8_t* next = compressed.data();
  std::size_t left = compressed.size();
  Inflater inflater;
  z_stream& z = inflater.stream();
  z.next_out = front.data();
  z.avail_out = static_cast<uInt>(length);
  while (z.avail_out != 0) {
    Refill(z, next, left);
    const int code = inflate(&z, Z_NO_FLUSH);
    if (code == Z_STREAM_END && z.avail_out != 0)
      ShorterThanStated(z.total_out, static_cast<std::size_t>(stated));
    CheckInflateResult(z, code, left, static_cast<std::size_t>(stated));
  }
  return front;
}

}  // namespace common
