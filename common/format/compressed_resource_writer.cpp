// The writer of compressed resources, apart from the reader so that the programs, which only read
// them, link no compressor.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/resource_packer.h"
#include "common/format/xz_stream_writer.h"

namespace common {
namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const noexcept {
    libdeflate_free_compressor(compressor);
  }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

void CheckPackable(std::uint64_t length, int level) {
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    throw FormatError("payload of " + std::to_string(length) +
                      " bytes is too large for a compressed resource (at most 2 GiB - 1)");
  }
  if (level < kMinCompressionLevel || level > kMaxCompressionLevel) {
    throw FormatError("compression level " + std::to_string(level) + " is not one of " +
                      std::to_string(kMinCompressionLevel) + " to " +
                      std::to_string(kMaxCompressionLevel));
  }
}

Compressor MakeCompressor(int level) {
  Compressor compressor(libdeflate_alloc_compressor(level));
  if (!compressor) {
    throw FormatError("cannot start the compressor at level " + std::to_string(level) +
                      ": out of memory");
  }
  return compressor;
}

class RawInflater {
 public:
  RawInflater() {
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
      throw FormatError("cannot start the decompressor that checks a compressed segment");
  }
  ~RawInflater() { inflateEnd(&stream_); }
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;
  z_stream& stream() noexcept { return stream_; }

 private:
  z_stream stream_{};
};

// Where the last block of a raw deflate stream starts and where the stream ends, in bits. zlib
// inflates the stream block by block (Z_BLOCK) and says, at each block's end, how many bits of
// the last byte it took are still unused: the next block's header starts there.
struct BlockBounds {
  std::uint64_t LastHeaderBit = 0;
  std::uint64_t EndBit = 0;
};

BlockBounds FindBlockBounds(ByteView deflated) {
  RawInflater inflater;
  z_stream& z = inflater.stream();
  z.next_in = const_cast<Bytef*>(deflated.data());  // zlib's interface is not const-correct
  z.avail_in = static_cast<uInt>(deflated.size());
  std::array<std::uint8_t, 1 << 16> scratch{};
  BlockBounds bounds;
  for (;;) {
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    const int code = inflate(&z, Z_BLOCK);
    if (code != Z_OK && code != Z_BUF_ERROR && code != Z_STREAM_END)
      throw FormatError("the compressor wrote a segment that does not inflate");
    if ((z.data_type & 128) != 0) {
      const std::uint64_t bit = std::uint64_t{z.total_in} * 8 - (z.data_type & 7);
      if ((z.data_type & 64) != 0) {
        bounds.EndBit = bit;
        return bounds;
      }
      bounds.LastHeaderBit = bit;
    } else if (code == Z_BUF_ERROR && z.avail_in == 0) {
      throw FormatError("the compressor wrote a segment that ends before its last block");
    }
  }
}

// Turns a complete raw deflate stream into one that more segments can follow: its last block
// loses its final mark, and an empty stored block brings the stream to a whole byte, as zlib's
// sync flush does.
void MakeJoinable(Bytes& deflated) {
  const BlockBounds bounds = FindBlockBounds(deflated);
  deflated[static_cast<std::size_t>(bounds.LastHeaderBit / 8)] &=
      static_cast<std::uint8_t>(~(1u << (bounds.LastHeaderBit % 8)));
  const auto usedBits = static_cast<unsigned>(bounds.EndBit % 8);
  deflated.resize(static_cast<std::size_t>((bounds.EndBit + 7) / 8));
  if (usedBits != 0)
    deflated.back() &= static_cast<std::uint8_t>((1u << usedBits) - 1);
  // The stored block's three header bits fit in the last byte only when it has three to spare.
  if (usedBits == 0 || usedBits > 5)
    deflated.push_back(0x00);
  for (const std::uint8_t byte :
       {std::uint8_t{0x00}, std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0xFF}})
    deflated.push_back(byte);
}

void WriteBigEndian32(ByteSink& out, std::uint32_t value) {
  const std::array<std::uint8_t, 4> bytes = {
      static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
      static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  out.Write(bytes);
}

}  // namespace

Bytes PackResource(ByteView payload, int level) {
  CheckPackable(payload.size(), level);
  const Compressor compressor = MakeCompressor(level);
  Bytes out(4 + libdeflate_zlib_compress_bound(compressor.get(), payload.size()));
  StoreInt32(out.data(), static_cast<std::int32_t>(payload.size()));
  const std::size_t written = libdeflate_zlib_compress(
      compressor.get(), payload.data(), payload.size(), out.data() + 4, out.size() - 4);
  if (written == 0)  // the bound guarantees room; nothing written means the library failed
    throw FormatError("compression of " + std::to_string(payload.size()) + " bytes failed");
  out.resize(4 + written);
  return out;
}

// The segments of a long payload: filled one after the other, deflated a batch at a time, one
// thread and one compressor for each segment of the batch, and written in their order.
class ResourcePacker::Segments {
 public:
  Segments(int level, const PackLimits& limits, ByteSink& out)
      : level_(level), segmentLength_(std::max<std::size_t>(limits.SegmentLength, 1)), out_(out) {
    unsigned threads = limits.Threads;
    if (threads == 0)
      threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    slots_.resize(threads);
  }

  // Takes the next bytes of the payload; returns how many bytes went out to the sink.
  std::uint64_t Write(ByteView bytes, bool endsPayload) {
    std::uint64_t written = 0;
    while (!bytes.empty()) {
      Slot& slot = slots_[filled_];
      const std::size_t room = segmentLength_ - slot.Input.size();
      const std::size_t piece = std::min(room, bytes.size());
      if (slot.Input.capacity() < segmentLength_)
        slot.Input.reserve(segmentLength_);
      const ByteView taken = bytes.first(piece);
      slot.Input.insert(slot.Input.end(), taken.begin(), taken.end());
      adler_ = libdeflate_adler32(adler_, bytes.data(), piece);
      bytes = bytes.subspan(piece);
      const bool last = endsPayload && bytes.empty();
      if (slot.Input.size() == segmentLength_ || last) {
        ++filled_;
        if (filled_ == slots_.size() || last)
          written += DeflateBatch(last);
      }
    }
    return written;
  }

 private:
  struct Slot {
    Compressor Deflater;
    Bytes Input;
    Bytes Output;
  };

  void Deflate(Slot& slot, bool joinable) const {
    if (!slot.Deflater)
      slot.Deflater = MakeCompressor(level_);
    slot.Output.resize(libdeflate_deflate_compress_bound(slot.Deflater.get(), slot.Input.size()));
    const std::size_t written =
        libdeflate_deflate_compress(slot.Deflater.get(), slot.Input.data(), slot.Input.size(),
                                    slot.Output.data(), slot.Output.size());
    if (written == 0)
      throw FormatError("compression of " + std::to_string(slot.Input.size()) + " bytes failed");
    slot.Output.resize(written);
    if (joinable)
      MakeJoinable(slot.Output);
  }

  std::uint64_t DeflateBatch(bool last) {
    std::uint64_t written = 0;
    std::vector<std::exception_ptr> errors(filled_);
    {
      std::vector<std::jthread> workers;
      for (std::size_t i = 0; i < filled_; ++i) {
        const bool joinable = !(last && i + 1 == filled_);
        workers.emplace_back([this, i, joinable, &errors] {
          try {
            Deflate(slots_[i], joinable);
          } catch (...) {
            errors[i] = std::current_exception();
          }
        });
      }
    }
    for (const auto& error : errors) {
      if (error)
        std::rethrow_exception(error);
    }
    if (!started_) {
      // The zlib header libdeflate writes at this level, taken from the stream of no bytes.
      std::array<std::uint8_t, 16> empty{};
      const Compressor compressor = MakeCompressor(level_);
      if (libdeflate_zlib_compress(compressor.get(), nullptr, 0, empty.data(), empty.size()) < 2)
        throw FormatError("cannot write the zlib header at level " + std::to_string(level_));
      out_.Write(ByteView(empty).first(2));
      written += 2;
      started_ = true;
    }
    for (std::size_t i = 0; i < filled_; ++i) {
      out_.Write(slots_[i].Output);
      written += slots_[i].Output.size();
      slots_[i].Input.clear();
      slots_[i].Output.clear();
    }
    filled_ = 0;
    if (last) {
      WriteBigEndian32(out_, adler_);
      written += 4;
    }
    return written;
  }

  int level_;
  std::size_t segmentLength_;
  ByteSink& out_;
  std::vector<Slot> slots_;
  std::size_t filled_ = 0;
  std::uint32_t adler_ = 1;
  bool started_ = false;
};

Bytes PackResource(ByteView payload, const Compression& compression) {
  if (compression.Kind == Codec::Zlib)
    return PackResource(payload, compression.Level);
  MemorySink out;
  ResourcePacker packer(payload.size(), compression, out);
  packer.Write(payload);
  packer.Finish();
  return out.Take();
}

ResourcePacker::ResourcePacker(std::uint64_t length, const Compression& compression, ByteSink& out,
                               PackLimits limits)
    : length_(length), level_(compression.Level), out_(out), limits_(limits) {
  const bool xz = compression.Kind == Codec::Xz;
  CheckPackable(length, xz ? kDefaultCompressionLevel : level_);
  if (!xz && length <= limits_.WholeLimit) {
    whole_.reserve(static_cast<std::size_t>(length));
    return;
  }
  // Streamed: the stated length first, then the stream as the payload arrives.
  std::array<std::uint8_t, 4> stated{};
  StoreInt32(stated.data(), static_cast<std::int32_t>(length));
  out_.Write(stated);
  packed_ = stated.size();
  if (xz)
    xz_ = std::make_unique<XzStreamWriter>(length, out_);
  else
    segments_ = std::make_unique<Segments>(level_, limits_, out_);
}

ResourcePacker::~ResourcePacker() = default;

void ResourcePacker::Write(ByteView bytes) {
  if (bytes.size() > length_ - taken_) {
    throw FormatError("the payload of a compressed resource runs past the " +
                      std::to_string(length_) + " bytes it was started with");
  }
  taken_ += bytes.size();
  if (xz_) {
    packed_ += xz_->Write(bytes);
    return;
  }
  if (!segments_) {
    whole_.insert(whole_.end(), bytes.begin(), bytes.end());
    return;
  }
  packed_ += segments_->Write(bytes, taken_ == length_);
}

void ResourcePacker::Finish() {
  if (taken_ != length_) {
    throw FormatError("the payload of a compressed resource was started with " +
                      std::to_string(length_) + " bytes but ended after " + std::to_string(taken_));
  }
  if (xz_) {
    packed_ += xz_->Finish();
    xz_.reset();  // its encoder's memory, hundreds of megabytes, goes back at once
    return;
  }
  if (segments_)
    return;  // the last segment was written with the payload's last byte
  const Bytes packed = PackResource(whole_, level_);
  out_.Write(packed);
  packed_ = packed.size();
  Bytes().swap(whole_);
}

std::uint64_t ResourcePacker::packedBytes() const noexcept {
  return packed_;
}

}  // namespace common
