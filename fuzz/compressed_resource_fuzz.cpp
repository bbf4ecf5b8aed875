// UnpackResource on any bytes: the payload of exactly the stated length, or a ReadError or
// DecompressionError. A payload unpacked must be what zlib alone reads from the stream (its first
// bytes, when the stream is longer), and packed again must unpack to the same bytes.

#include <zlib.h>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::Bytes payload;
  try {
    payload = common::UnpackResource(fuzz::Bytes(data, size));
  } catch (const common::ReadError&) {
    return 0;
  } catch (const common::DecompressionError&) {
    return 0;
  }
  common::ByteReader stated(fuzz::Bytes(data, size));
  if (payload.size() != static_cast<std::size_t>(stated.ReadInt32("the stated length")))
    fuzz::Broken("a payload of another length than stated");
  // The reader inflates in pieces; zlib's one-call inflater must read the same bytes from the
  // stream. An empty payload is the first none of any stream's bytes, and zlib cannot be given no
  // room.
  if (!payload.empty()) {
    common::Bytes check(payload.size());
    uLongf delivered = static_cast<uLongf>(check.size());
    uLong consumed = static_cast<uLong>(size - 4);
    const int code = uncompress2(check.data(), &delivered, data + 4, &consumed);
    if ((code != Z_OK && code != Z_BUF_ERROR) || delivered != payload.size() || check != payload)
      fuzz::Broken("a payload that zlib reads otherwise from the same stream");
  }
  if (common::UnpackResource(common::PackResource(payload, 1)) != payload)
    fuzz::Broken("a payload packed and unpacked again differs");
  return 0;
}
