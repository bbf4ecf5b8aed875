// The package reader on any bytes: a package it reads whole, or a ReadError or UnsafePathError.
// Read twice, once as single-byte names and once with the lead bytes of code page 936, so that
// the path checks walk double-byte characters too. The same bytes, stored and read as they are
// inflated, must give the same package or the same error.

#include <string>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/package_reader.h"
#include "common/format/package_stream_reader.h"
#include "fuzz/fuzz_input.h"

namespace {

// What a reading gave, as text: the tables and records, or the error.
std::string Summary(const common::Package& package) {
  std::string out = std::to_string(package.Files.size()) + package.LaunchPath + "|" +
                    package.ProductTitle + "|" + std::to_string(package.TrailingBytes);
  for (const auto& file : package.Files)
    out += "|" + file.RelativePath + ":" + std::to_string(file.Size);
  for (const auto& shortcut : package.Shortcuts) {
    out += "|" + shortcut.Target + ":" + shortcut.LinkName + ":" +
           std::string(shortcut.Icon.begin(), shortcut.Icon.end());
  }
  for (const auto& component : package.Components)
    out += "|" + component;
  return out;
}

template <typename Read>
std::string Outcome(Read read) {
  try {
    return read();
  } catch (const common::ReadError& error) {
    return std::string("ReadError ") + error.what();
  } catch (const common::UnsafePathError& error) {
    return std::string("UnsafePathError ") + error.what();
  }
}

void ReadAs(common::ByteView input, const common::Bytes& stored,
            const common::LeadByteSet& leadBytes) {
  const std::string whole = Outcome([&] {
    const common::Package package = common::ReadPackage(input, leadBytes);
    if (package.FileData.size() != package.Files.size())
      fuzz::Broken("a file entry without its data");
    if (package.TrailingBytes > input.size())
      fuzz::Broken("more trailing bytes than the input has");
    return Summary(package);
  });
  const std::string streamed = Outcome([&] {
    common::ResourceInflater inflater(stored);
    common::SkipFileData files;
    return Summary(common::ReadPackageStream(inflater, leadBytes, files).Walked);
  });
  if (streamed != whole)
    fuzz::Broken("the package read as it is inflated differs from the package read whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const common::LeadByteSet singleByte;
  static const common::LeadByteSet gbk = common::LeadByteSet::ForCodePage(936);
  const common::Bytes stored = common::PackResource(fuzz::Bytes(data, size), 0);  // stored: fast
  ReadAs(fuzz::Bytes(data, size), stored, singleByte);
  ReadAs(fuzz::Bytes(data, size), stored, gbk);
  return 0;
}
