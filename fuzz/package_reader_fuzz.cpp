// The package reader on any bytes: a package it reads whole, or a ReadError or UnsafePathError.
// Read twice, once as single-byte names and once with the lead bytes of code page 936, so that
// the path checks walk double-byte characters too.

#include "common/bytes/errors.h"
#include "common/format/package_reader.h"
#include "fuzz/fuzz_input.h"

namespace {

void ReadAs(common::ByteView input, const common::LeadByteSet& leadBytes) {
  try {
    const common::Package package = common::ReadPackage(input, leadBytes);
    if (package.FileData.size() != package.Files.size())
      fuzz::Broken("a file entry without its data");
    if (package.TrailingBytes > input.size())
      fuzz::Broken("more trailing bytes than the input has");
  } catch (const common::ReadError&) {
  } catch (const common::UnsafePathError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const common::LeadByteSet singleByte;
  static const common::LeadByteSet gbk = common::LeadByteSet::ForCodePage(936);
  ReadAs(fuzz::Bytes(data, size), singleByte);
  ReadAs(fuzz::Bytes(data, size), gbk);
  return 0;
}
