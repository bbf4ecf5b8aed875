// UnpackResource on any bytes: the payload of exactly the stated length, or a ReadError or
// DecompressionError. A payload unpacked is packed again and must unpack to the same bytes.

#include "common/compressed_resource.h"
#include "common/errors.h"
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
  if (common::UnpackResource(common::PackResource(payload, 1)) != payload)
    fuzz::Broken("a payload packed and unpacked again differs");
  return 0;
}
