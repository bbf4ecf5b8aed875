#pragma once
// Writing a package in the layout the installer reads: header 1, 1, FileCount; name fields
// zero-filled behind their values.

#include <functional>

#include "common/bytes/byte_sink.h"
#include "common/format/package_format.h"

namespace common {

struct PackageFile {
  std::string RelativePath;
  ByteView Data;
};

struct PackageContents {
  std::string LaunchPath;
  std::string ProductTitle;
  std::vector<PackageFile> Files;
  std::vector<ShortcutRecord> Shortcuts;
  std::vector<std::string> Components;
};

// A package whose file data is not at hand yet: each file's path and size.
struct PackageEntry {
  std::string RelativePath;
  std::uint64_t Size = 0;
};

struct PackageOutline {
  std::string LaunchPath;
  std::string ProductTitle;
  std::vector<PackageEntry> Files;
  std::vector<ShortcutRecord> Shortcuts;
  std::vector<std::string> Components;
};

// Writes the data of file `index` of the outline: exactly its size in bytes.
using FileDataWriter = std::function<void(std::size_t index, ByteSink& out)>;

// The package's length in bytes. Raises FormatError when it reaches 2 GiB.
std::uint64_t PackageLength(const PackageOutline& outline);

// Writes the package of `outline` to `out`, the data of each file from `fileData` in table order.
// Every name, path and count is checked before the first byte is written. Raises FormatError for
// a name longer than its field, a size or count beyond int32, or file data other than its stated
// size, and UnsafePathError for a path that would leave the destination.
void WritePackage(const PackageOutline& outline, const FileDataWriter& fileData, ByteSink& out);

// The unwrapped package, in memory.
Bytes WritePackage(const PackageContents& contents);

}  // namespace common
