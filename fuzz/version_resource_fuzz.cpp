// ReadVersionResource on any bytes: a version record or an InputError. A record read is written
// and read again, and must come back the same; writing may only refuse a record too large for its
// 16-bit lengths.

#include "fuzz/fuzz_input.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/version_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setupkit::VersionInfo info;
  try {
    info = setupkit::ReadVersionResource(fuzz::Bytes(data, size), "input");
  } catch (const setupkit::InputError&) {
    return 0;
  }
  common::Bytes written;
  try {
    written = setupkit::WriteVersionResource(info);
  } catch (const setupkit::InputError&) {
    return 0;  // more than a block's 65535 bytes once every value has its terminating zero
  }
  if (setupkit::ReadVersionResource(written, "written") != info)
    fuzz::Broken("a version record read, written and read again differs");
  return 0;
}
