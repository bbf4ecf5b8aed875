#pragma once
// Reading a package as it is inflated, front to back, for packages too long to hold: the header,
// the file table and each shortcut record are read whole, each file's data is handed on in pieces
// as it comes, and trailing bytes are passed over. What it accepts and refuses, and the errors'
// texts, are those of ReadPackage.

#include <deque>

#include "common/bytes/dbcs.h"
#include "common/format/compressed_resource.h"
#include "common/format/package_reader.h"

namespace common {

// Where the file data of a package read piece by piece goes.
class PackageFileSink {
 public:
  virtual ~PackageFileSink() = default;
  // Each file in table order: Begin, its data in pieces (none for an empty file), End.
  virtual void Begin(std::size_t index, const PackageFileEntry& entry) = 0;
  virtual void Write(ByteView piece) = 0;
  virtual void End() = 0;
};

// Passes over the file data: for readers of the package's tables and records.
class SkipFileData final : public PackageFileSink {
 public:
  void Begin(std::size_t, const PackageFileEntry&) override {}
  void Write(ByteView) override {}
  void End() override {}
};

// A package read piece by piece: Walked as ReadPackage gives it, but for FileData, which stays
// empty; the shortcuts' icons point into Icons.
struct StreamedPackage {
  Package Walked;
  std::deque<Bytes> Icons;
  std::size_t Length = 0;  // of the whole package, in bytes
};

// Reads the package that `in` inflates, all of it, and finishes the inflater. Raises ReadError and
// UnsafePathError as ReadPackage does, and DecompressionError for a damaged stream.
StreamedPackage ReadPackageStream(ResourceInflater& in, const LeadByteSet& leadBytes,
                                  PackageFileSink& files);

}  // namespace common
