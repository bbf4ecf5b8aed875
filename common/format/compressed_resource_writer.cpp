// The writer of compressed resources, apart from the reader so that the programs, which only read
// them, link no compressor.
#include <libdeflate.h>

#include <limits>
#include <memory>
#include <string>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"

namespace common {
namespace {

// Lets a unique_ptr own libdeflate's C handle, which has to go back through the library's own free
// function and not through delete.
struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const noexcept {
    libdeflate_free_compressor(compressor);
  }
};

}  // namespace

Bytes PackResource(ByteView payload, int level) {
  // The length field is a signed int32, so 2147483647 is the most it can state; 2147483648 would
  // wrap to a negative length, which the reader refuses.
  if (payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw FormatError("payload of " + std::to_string(payload.size()) +
                      " bytes is too large for a compressed resource (at most 2 GiB - 1)");
  }
  if (level < kMinCompressionLevel || level > kMaxCompressionLevel) {
    throw FormatError("compression level " + std::to_string(level) + " is not one of " +
                      std::to_string(kMinCompressionLevel) + " to " +
                      std::to_string(kMaxCompressionLevel));
  }
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(level));
  if (!compressor) {
    throw FormatError("cannot start the compressor at level " + std::to_string(level) +
                      ": out of memory");
  }
  // Reserves the four bytes of the length field in front of the worst-case stream size, so one
  // allocation does.
  Bytes out(4 + libdeflate_zlib_compress_bound(compressor.get(), payload.size()));
  StoreInt32(out.data(), static_cast<std::int32_t>(payload.size()));
  // Even an empty payload yields a stream of some bytes, its zlib header and checksum, so 0 is
  // unambiguous as a failure.
  const std::size_t written = libdeflate_zlib_compress(
      compressor.get(), payload.data(), payload.size(), out.data() + 4, out.size() - 4);
  if (written == 0)  // the bound guarantees room; nothing written means the library failed
    throw FormatError("compression of " + std::to_string(payload.size()) + " bytes failed");
  // Cuts the unused part of the bound off; UnpackResource would refuse it as bytes after the end
  // of the stream.
  out.resize(4 + written);
  return out;
}

}  // namespace common
