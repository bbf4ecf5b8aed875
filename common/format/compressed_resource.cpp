#include "common/format/compressed_resource.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "common/bytes/errors.h"
#include "common/format/stream_codec.h"

namespace common {
namespace {

[[noreturn]] void LongerThanStated(std::size_t length) {
  throw DecompressionError("compressed resource inflates to more than the " +
                           std::to_string(length) + " bytes it states");
}

[[noreturn]] void ShorterThanStated(std::size_t delivered, std::size_t length) {
  throw DecompressionError("compressed resource inflates to " + std::to_string(delivered) +
                           " bytes but states " + std::to_string(length));
}

[[noreturn]] void BytesBehindTheStream(std::size_t trailing, Codec codec) {
  throw DecompressionError("compressed resource has " + std::to_string(trailing) +
                           " bytes after the end of its " + std::string(CodecName(codec)) +
                           " stream");
}

// The stated length of a resource, refused when it is negative or more than the stream behind it
// can deliver: a buffer of that length may be allocated next, and a few damaged bytes must not
// claim gigabytes.
std::size_t StatedLength(ByteView resource) {
  ByteReader reader(resource);
  const std::int32_t stated = reader.ReadInt32("the uncompressed length of a compressed resource");
  if (stated < 0) {
    throw StatedLengthError("compressed resource states a negative length (" +
                            std::to_string(stated) + ")");
  }
  const auto length = static_cast<std::size_t>(stated);
  const ByteView compressed = resource.subspan(4);
  if (compressed.size() < length / MaxExpansion(CodecOf(compressed))) {
    throw StatedLengthError("compressed resource states " + std::to_string(length) +
                            " bytes, more than its " + std::to_string(compressed.size()) +
                            " compressed bytes can hold");
  }
  return length;
}

// One stream of a resource being decoded: the decoder, and the count of bytes it delivered, for
// the messages.
class Decoding {
 public:
  Decoding(ByteView compressed, std::size_t stated)
      : codec_(CodecOf(compressed)), stated_(stated), decoder_(MakeStreamDecoder(codec_, stated)) {}

  Codec codec() const noexcept { return codec_; }
  std::size_t delivered() const noexcept { return delivered_; }

  // Decodes from `in` into `out` once; true when the stream has ended. `more` says whether input
  // follows `in`: without it, a stream that still has room to fill and nothing left to read is
  // cut short.
  bool Step(ByteView& in, std::span<std::uint8_t>& out, bool more) {
    const std::size_t inBefore = in.size();
    const std::size_t outBefore = out.size();
    const bool ended = decoder_->Decode(in, out);
    delivered_ += outBefore - out.size();
    if (ended)
      return true;
    if (in.empty() && !more && !out.empty()) {
      throw DecompressionError("compressed resource ends early: the " +
                               std::string(CodecName(codec_)) + " stream is cut short after " +
                               std::to_string(delivered_) + " of " + std::to_string(stated_) +
                               " bytes");
    }
    if (in.size() == inBefore && out.size() == outBefore && !in.empty() && !out.empty()) {
      throw DecompressionError("compressed resource is damaged: its " +
                               std::string(CodecName(codec_)) + " stream makes no progress");
    }
    return false;
  }

  // Decodes what is left of the stream into a scratch buffer, up to its end, where the decoder
  // checks the stream's checksum; raises for damage or a stream cut short on the way.
  void ToTheEnd(ByteView& in) {
    std::array<std::uint8_t, 4096> scratch{};
    for (;;) {
      std::span<std::uint8_t> out(scratch);
      if (Step(in, out, false))
        return;
    }
  }

 private:
  Codec codec_;
  std::size_t stated_;
  std::size_t delivered_ = 0;
  std::unique_ptr<StreamDecoder> decoder_;
};

enum class Extra { FirstBytesCount, IsAnError };

Bytes Unpack(ByteView resource, Extra extra) {
  const std::size_t length = StatedLength(resource);
  ByteView in = resource.subspan(4);
  Decoding decoding(in, length);
  Bytes payload(length);
  std::span<std::uint8_t> out(payload);
  bool ended = false;
  while (!out.empty() && !ended)
    ended = decoding.Step(in, out, false);
  if (ended) {
    if (decoding.delivered() < length)
      ShorterThanStated(decoding.delivered(), length);
  } else {
    // The stated length is delivered; what follows may only be the end of the stream.
    std::array<std::uint8_t, 1> overflow{};
    std::span<std::uint8_t> past(overflow);
    while (!ended && !past.empty())
      ended = decoding.Step(in, past, false);
    if (past.empty()) {
      if (extra == Extra::IsAnError)
        LongerThanStated(length);
      // Longer than stated: the first bytes count, once the rest of the stream has been decoded
      // to its checksum, so that damage which only lengthens the output is refused.
      decoding.ToTheEnd(in);
      return payload;
    }
  }
  if (!in.empty())
    BytesBehindTheStream(in.size(), decoding.codec());
  return payload;
}

// Compressed bytes are handed to the decoder in pieces of this length; a caller reading from a
// mapped file is told of each piece when the decoder is done with it.
constexpr std::size_t kInflatePiece = std::size_t{1} << 20;

}  // namespace

class ResourceInflater::Stream {
 public:
  Stream(ByteView compressed, std::size_t stated) : Decoder(compressed, stated) {}
  Decoding Decoder;
  ByteView Piece;  // handed to the decoder, not yet reported done
  ByteView Left;   // of Piece, what the decoder has not taken yet
  bool Ended = false;
};

ResourceInflater::ResourceInflater(ByteView resource, std::function<void(ByteView)> done)
    : done_(std::move(done)) {
  length_ = StatedLength(resource);
  compressed_ = resource.subspan(4);
  stream_ = std::make_unique<Stream>(compressed_, length_);
}

ResourceInflater::~ResourceInflater() = default;

Codec ResourceInflater::codec() const noexcept {
  return stream_->Decoder.codec();
}

void ResourceInflater::Refill() {
  if (!stream_->Left.empty() || fed_ == compressed_.size())
    return;
  if (done_ && !stream_->Piece.empty())
    done_(stream_->Piece);
  stream_->Piece = compressed_.subspan(fed_, std::min(kInflatePiece, compressed_.size() - fed_));
  stream_->Left = stream_->Piece;
  fed_ += stream_->Piece.size();
}

void ResourceInflater::Read(std::span<std::uint8_t> out) {
  if (out.size() > length_ - delivered_)
    ShorterThanStated(delivered_, length_);  // a reader asks past what the resource states
  const std::size_t wanted = out.size();
  while (!out.empty()) {
    if (stream_->Ended)
      ShorterThanStated(delivered_ + (wanted - out.size()), length_);
    Refill();
    stream_->Ended = stream_->Decoder.Step(stream_->Left, out, fed_ != compressed_.size());
  }
  delivered_ += wanted;
}

void ResourceInflater::Finish() {
  if (delivered_ != length_)
    ShorterThanStated(delivered_, length_);  // not all read: the caller's fault, named as damage
  std::array<std::uint8_t, 1> overflow{};
  while (!stream_->Ended) {
    Refill();
    std::span<std::uint8_t> past(overflow);
    stream_->Ended = stream_->Decoder.Step(stream_->Left, past, fed_ != compressed_.size());
    if (past.empty())
      LongerThanStated(length_);
  }
  const std::size_t trailing = stream_->Left.size() + (compressed_.size() - fed_);
  if (trailing != 0)
    BytesBehindTheStream(trailing, stream_->Decoder.codec());
  if (done_ && !stream_->Piece.empty())
    done_(stream_->Piece);
  stream_->Piece = {};
  stream_->Left = {};
}

Codec ResourceCodec(ByteView resource) noexcept {
  return CodecOf(resource.size() < 4 ? ByteView{} : resource.subspan(4));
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
  ByteView in = resource.subspan(4);
  Decoding decoding(in, static_cast<std::size_t>(stated));
  std::span<std::uint8_t> out(front);
  while (!out.empty()) {
    if (decoding.Step(in, out, false) && !out.empty())
      ShorterThanStated(decoding.delivered(), static_cast<std::size_t>(stated));
  }
  return front;
}

}  // namespace common
