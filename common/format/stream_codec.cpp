/*
 * Decodes zlib and xz streams piece by piece behind one interface. CodecOf tells the codec from
 * the first bytes, and MakeStreamDecoder builds the matching decoder for it. Decode is then called
 * again and again, with more input or more room, until it returns true. Each decoder keeps its
 * library's state between calls but sets the buffer pointers anew every time, so the caller's
 * buffers may move. Library codes become true, false or an exception, so no zlib or liblzma code
 * reaches the caller.
 */
#include "common/format/stream_codec.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "common/bytes/errors.h"

namespace common {
namespace {

// zlib counts in uInt: larger buffers go in pieces.
constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();

// liblzma takes no dictionary smaller than this, so even an empty payload gets 4096 bytes.
constexpr std::uint32_t kMinDictionary = 4096;
constexpr std::uint32_t kMaxDictionary = std::uint32_t{64} << 20;

// zlib leaves `msg` null for some failures; Z_STREAM_ERROR without a text then reads "zlib error
// -2".
std::string ZlibMessage(const z_stream& stream, int code) {
  if (stream.msg != nullptr)
    return stream.msg;
  return "zlib error " + std::to_string(code);
}

class ZlibDecoder final : public StreamDecoder {
 public:
  ZlibDecoder() {
    const int code = inflateInit(&stream_);
    if (code == Z_MEM_ERROR)
      throw std::bad_alloc();
    if (code != Z_OK)
      throw DecompressionError("cannot start the decompressor: " + ZlibMessage(stream_, code));
  }
  ~ZlibDecoder() override { inflateEnd(&stream_); }
  // A copy would share the inner state zlib allocated, and both destructors would free it.
  ZlibDecoder(const ZlibDecoder&) = delete;
  ZlibDecoder& operator=(const ZlibDecoder&) = delete;

  bool Decode(ByteView& in, std::span<std::uint8_t>& out) override {
    const std::size_t inPiece = std::min(in.size(), kMaxPiece);
    const std::size_t outPiece = std::min(out.size(), kMaxPiece);
    stream_.next_in = const_cast<Bytef*>(in.data());  // zlib's interface is not const-correct
    stream_.avail_in = static_cast<uInt>(inPiece);
    stream_.next_out = out.data();
    stream_.avail_out = static_cast<uInt>(outPiece);
    // zlib lowers avail_in and avail_out by what it used, so offered minus left is the progress:
    // 100 bytes offered and 30 left move `in` on by 70. Both spans move before the code is
    // examined, because a call that ends the stream or stalls may still have used bytes.
    const int code = inflate(&stream_, Z_NO_FLUSH);
    in = in.subspan(inPiece - stream_.avail_in);
    out = out.subspan(outPiece - stream_.avail_out);
    if (code == Z_STREAM_END)
      return true;
    // A stream cut short raises nothing here: once its input runs out, Decode returns false
    // without moving either span, and the caller has to notice that.
    if (code == Z_OK || code == Z_BUF_ERROR)  // Z_BUF_ERROR: no progress without more room or input
      return false;
    if (code == Z_NEED_DICT) {
      throw DecompressionError(
          "compressed resource is damaged: its zlib stream asks for a preset dictionary");
    }
    if (code == Z_MEM_ERROR)
      throw std::bad_alloc();
    throw DecompressionError("compressed resource is damaged: " + ZlibMessage(stream_, code));
  }

 private:
  // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own
  // allocator, and the input fields.
  z_stream stream_{};
};

class XzDecoder final : public StreamDecoder {
 public:
  explicit XzDecoder(std::size_t length) {
    // The dictionary the writer chooses for this length may be rounded up to the next size an xz
    // block header can state (2^n or 3 * 2^(n-1)), at most half again as large; the decoder's
    // own tables take well under a megabyte.
    const std::uint64_t dictionary = DictionaryFor(length);
    // A 5 MiB payload gives 5 + 2.5 + 1 = 8.5 MiB, which covers the 6 MiB its block header would
    // state. The limit tops out at 97 MiB.
    memoryLimit_ = dictionary + dictionary / 2 + (std::uint64_t{1} << 20);
    // LZMA_TELL_ANY_CHECK makes lzma_code pause with LZMA_GET_CHECK before any payload comes out.
    // As LZMA_CONCATENATED is not given, decoding ends with the first stream.
    const lzma_ret code = lzma_stream_decoder(&stream_, memoryLimit_, LZMA_TELL_ANY_CHECK);
    if (code == LZMA_MEM_ERROR)
      throw std::bad_alloc();
    if (code != LZMA_OK)
      throw DecompressionError("cannot start the xz decompressor (liblzma error " +
                               std::to_string(static_cast<int>(code)) + ")");
  }
  ~XzDecoder() override { lzma_end(&stream_); }
  XzDecoder(const XzDecoder&) = delete;
  XzDecoder& operator=(const XzDecoder&) = delete;

  bool Decode(ByteView& in, std::span<std::uint8_t>& out) override {
    stream_.next_in = in.data();
    stream_.avail_in = in.size();
    stream_.next_out = out.data();
    stream_.avail_out = out.size();
    lzma_ret code = lzma_code(&stream_, LZMA_RUN);
    if (code == LZMA_GET_CHECK) {
      // Reported once, after the stream header: a stream must carry a check of its payload, and
      // one that both the programs' and the builder's decoders verify.
      const lzma_check check = lzma_get_check(&stream_);
      if (check != LZMA_CHECK_CRC64 && check != LZMA_CHECK_CRC32) {
        throw DecompressionError(
            "compressed resource is damaged: its xz stream carries no CRC-64 or CRC-32 check "
            "(check type " +
            std::to_string(static_cast<int>(check)) + ")");
      }
      // `stream_` still holds the positions the first call reached, so this carries on in the same
      // buffers.
      code = lzma_code(&stream_, LZMA_RUN);
    }
    in = in.subspan(in.size() - stream_.avail_in);
    out = out.subspan(out.size() - stream_.avail_out);
    switch (code) {
      case LZMA_STREAM_END:
        return true;
      case LZMA_OK:
      case LZMA_BUF_ERROR:  // no progress without more room or input
        return false;
      case LZMA_MEM_ERROR:
        throw std::bad_alloc();
      case LZMA_MEMLIMIT_ERROR:
        throw DecompressionError("compressed resource is damaged: its xz stream asks for " +
                                 std::to_string(lzma_memusage(&stream_)) +
                                 " bytes of decoder memory, more than its length needs (" +
                                 std::to_string(memoryLimit_) + ")");
      case LZMA_FORMAT_ERROR:
        throw DecompressionError("compressed resource is damaged: its xz stream header is wrong");
      case LZMA_OPTIONS_ERROR:
        throw DecompressionError(
            "compressed resource is damaged: its xz stream uses a filter or option other than "
            "LZMA2");
      case LZMA_DATA_ERROR:
        throw DecompressionError("compressed resource is damaged: its xz stream is corrupt");
      default:
        throw DecompressionError("compressed resource is damaged: liblzma error " +
                                 std::to_string(static_cast<int>(code)));
    }
  }

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
  std::uint64_t memoryLimit_ = 0;
};

}  // namespace

// The size test comes first so that std::equal does not read past a short stream; one of fewer
// than six bytes, or none, counts as zlib.
Codec CodecOf(ByteView stream) noexcept {
  return stream.size() >= kXzMagic.size() &&
                 std::equal(kXzMagic.begin(), kXzMagic.end(), stream.begin())
             ? Codec::Xz
             : Codec::Zlib;
}

std::string_view CodecName(Codec codec) noexcept {
  return codec == Codec::Xz ? "xz" : "zlib";
}

// A 100-byte stream can thus state at most 103,200 payload bytes as zlib and 1,638,400 as xz.
std::size_t MaxExpansion(Codec codec) noexcept {
  return codec == Codec::Xz ? 16384 : 1032;
}

// The clamp works in 64 bits and only its result is narrowed: 5 GiB becomes 64 MiB, where
// narrowing first would have left 1 GiB.
std::uint32_t DictionaryFor(std::uint64_t length) noexcept {
  return static_cast<std::uint32_t>(
      std::clamp<std::uint64_t>(length, kMinDictionary, kMaxDictionary));
}

// Only xz uses the length; deflate's window is at most 32 KiB whatever the payload.
std::unique_ptr<StreamDecoder> MakeStreamDecoder(Codec codec, std::size_t length) {
  if (codec == Codec::Xz)
    return std::make_unique<XzDecoder>(length);
  return std::make_unique<ZlibDecoder>();
}

}  // namespace common
