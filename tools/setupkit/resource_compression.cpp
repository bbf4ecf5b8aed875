/*
 * Turns a payload into a signed 32-bit uncompressed length followed by one zlib stream, compressed
 * in a single call into a buffer sized for the worst case.
 */
#include "tools/setupkit/resource_compression.h"

#include <libdeflate.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

// Lets unique_ptr release the compressor through libdeflate on every way out, including when
// allocating the output throws.
struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const noexcept {
    libdeflate_free_compressor(compressor);
  }
};

}  // namespace

common::Bytes CompressResource(common::ByteView payload, int level) {
  // The length prefix is signed, so a larger size would not survive the cast below.
  if (payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw InputError("a resource of " + std::to_string(payload.size()) +
                     " bytes is too large for an installer (at most 2 GiB - 1)");
  }
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(level));
  if (!compressor) {
    throw std::runtime_error("cannot set up libdeflate's compressor at level " +
                             std::to_string(level) + ": out of memory, or a level outside 0 to 12");
  }
  // The 4 extra bytes hold the prefix. An empty payload still gets a prefix of 0 and a short
  // stream.
  common::Bytes out(4 + libdeflate_zlib_compress_bound(compressor.get(), payload.size()));
  common::StoreInt32(out.data(), static_cast<std::int32_t>(payload.size()));
  const std::size_t written = libdeflate_zlib_compress(
      compressor.get(), payload.data(), payload.size(), out.data() + 4, out.size() - 4);
  out.resize(4 + written);  // the bound guarantees room, so written is never 0
  return out;
}

}  // namespace setupkit
