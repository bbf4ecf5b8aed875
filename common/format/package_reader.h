#pragma once
// Reading a package in place, section by section, in the order of the format. Every read checks
// what is left; a count that cannot fit in what is left, or a negative one, is a ReadError
// before anything is allocated. Relative paths that would leave the destination, and shortcut
// names that would leave their folder, raise UnsafePathError.

#include <optional>
#include <span>

#include "common/bytes/dbcs.h"
#include "common/format/package_format.h"

namespace common {

class PackageReader {
 public:
  // `leadBytes` are those of the code page the package's names are stored in: the system's ANSI
  // code page when installing, the one given to the builder otherwise.
  PackageReader(ByteView package, const LeadByteSet& leadBytes) noexcept
      : reader_(package), leadBytes_(leadBytes) {}
  // A reader of a part of a package read piece by piece: the part begins at `offset` and `after`
  // more bytes follow it. Errors name offsets in the package, and counts are checked against all
  // that is left of it.
  PackageReader(ByteView part, const LeadByteSet& leadBytes, std::size_t offset,
                std::size_t after) noexcept
      : reader_(part, offset), leadBytes_(leadBytes), offset_(offset), after_(after) {}

  PackageHeader ReadHeader();
  // Empty, or a relative path inside the destination.
  std::string ReadLaunchPath();
  std::string ReadProductTitle();
  std::vector<PackageFileEntry> ReadFileTable(std::int32_t fileCount);
  // The data of one entry, in place.
  ByteView ReadFileData(const PackageFileEntry& entry);
  // Passes over the data of the given entries without looking at it.
  void SkipFileData(std::span<const PackageFileEntry> entries);
  std::int32_t ReadShortcutCount();
  // `number` counts the records from 1 and names the record in errors. An empty shell-link
  // target passes: it names the destination itself, which is no file, so no link is made.
  ShortcutRecord ReadShortcut(std::int32_t number);
  std::int32_t ReadComponentCount();
  std::string ReadComponentPath(std::int32_t number);

  std::size_t position() const noexcept { return reader_.position(); }
  std::size_t remaining() const noexcept { return reader_.remaining(); }

 private:
  std::int32_t ReadCount(std::string_view what, std::size_t bytesEach);

  ByteReader reader_;
  LeadByteSet leadBytes_;
  std::size_t offset_ = 0;
  std::size_t after_ = 0;
};

// A package walked whole: what the installer reads, plus the bytes it would ignore.
struct Package {
  PackageHeader Header;
  std::string LaunchPath;
  std::string ProductTitle;
  std::vector<PackageFileEntry> Files;
  std::vector<ByteView> FileData;  // in place, one per entry
  std::vector<ShortcutRecord> Shortcuts;
  std::vector<std::string> Components;
  std::size_t TrailingBytes = 0;
};

Package ReadPackage(ByteView package, const LeadByteSet& leadBytes);

// Raises UnsafePathError for the first path or name of the package that would leave its folder,
// anywhere in it: the installer checks them all before it writes a file, so that a bad shortcut
// or component at the end cannot stop a run whose files are already written. A package that is
// cut short or damaged passes here; the read that reaches the fault raises it.
void CheckPackagePaths(ByteView package, const LeadByteSet& leadBytes);

}  // namespace common
