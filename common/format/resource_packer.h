#pragma once
// Writing a CompressedResource of a long payload as it arrives, without holding it whole.

#include <cstdint>
#include <memory>

#include "common/bytes/byte_sink.h"
#include "common/format/compressed_resource.h"

namespace common {

class XzStreamWriter;

// Payloads up to this length are compressed whole by libdeflate, exactly as PackResource does:
// the installers of every product of usual size keep their bytes. 64 MiB holds the usual product
// (tens of megabytes) with room, and keeps the whole buffer and its compressed copy together
// near 128 MiB.
inline constexpr std::size_t kWholePackLimit = std::size_t{64} << 20;
// Longer payloads are cut into segments of this length, each compressed by libdeflate on its own
// and joined into one zlib stream. 8 MiB segments lose well under 0.1% against one whole
// compression (each segment starts without the previous 32 KiB to refer to).
inline constexpr std::size_t kPackSegmentLength = std::size_t{8} << 20;

struct PackLimits {
  std::size_t WholeLimit = kWholePackLimit;
  std::size_t SegmentLength = kPackSegmentLength;
  // Segments compressed at once, each on its own thread; 0 takes the machine's processors, at
  // most 4. The output is the same for every count.
  unsigned Threads = 0;
};

// Writes a CompressedResource of a payload of `length` bytes to `out` as the payload is written
// to it: the length, then one complete stream compressed as `compression` says and nothing after
// it, always PackResource's bytes for the same payload but for a zlib stream longer than
// `limits.WholeLimit`: that one is deflated in segments that end, but for the last, with an empty
// stored block, so that they join into one stream. An xz stream is encoded as it arrives. Raises
// FormatError as PackResource does, and when more or fewer than `length` bytes were written by
// Finish.
class ResourcePacker final : public ByteSink {
 public:
  ResourcePacker(std::uint64_t length, const Compression& compression, ByteSink& out,
                 PackLimits limits = {});
  ~ResourcePacker() override;
  ResourcePacker(const ResourcePacker&) = delete;
  ResourcePacker& operator=(const ResourcePacker&) = delete;

  void Write(ByteView bytes) override;
  void Finish();
  // The bytes written to `out` so far; the resource's size once finished.
  std::uint64_t packedBytes() const noexcept;

 private:
  class Segments;

  void Flush(bool last);

  std::uint64_t length_;
  std::uint64_t taken_ = 0;
  int level_;
  ByteSink& out_;
  PackLimits limits_;
  Bytes whole_;  // the whole payload, when it is short enough to be compressed at once
  std::unique_ptr<Segments> segments_;
  std::unique_ptr<XzStreamWriter> xz_;
  std::uint64_t packed_ = 0;
};

}  // namespace common
