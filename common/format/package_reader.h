#pragma once
// Reading a package in place, section by section, in the order of the format. Every read checks
// what is left; a count that cannot fit in what is left, or a negative one, is a ReadError
// before anything is allocated. Relative paths that would leave the destination, and shortcut
// names that would leave their folder, raise UnsafePathError.

#include <functional>
#include <optional>
#include <span>

#include "common/bytes/dbcs.h"
#include "common/bytes/piece_reader.h"
#include "common/format/package_format.h"

namespace common {

class PackageReader {
 public:
  // `leadBytes` are those of the code page the package's names are stored in: the system's ANSI
  // code page when installing, the one given to the builder otherwise.
  PackageReader(ByteView package, const LeadByteSet& leadBytes) noexcept
      : whole_(package), reader_(whole_, package.size()), leadBytes_(leadBytes) {}
  // A reader of a part of a package read piece by piece: the part begins at `offset` and `after`
  // more bytes follow it. Errors name offsets in the package, and counts are checked against all
  // that is left of it.
  PackageReader(ByteView part, const LeadByteSet& leadBytes, std::size_t offset,
                std::size_t after) noexcept
      : whole_(part),
        reader_(whole_, part.size(), offset),
        leadBytes_(leadBytes),
        offset_(offset),
        after_(after) {}
  // A package of `length` bytes that arrives in pieces from `source` (which must outlive the
  // reader), such as one inflated a buffer at a time on another thread: the same reads, checks
  // and errors. Views that a read returns stay valid until the next read.
  PackageReader(PieceSource& source, std::size_t length, const LeadByteSet& leadBytes) noexcept
      : reader_(source, length), leadBytes_(leadBytes) {}
  PackageReader(const PackageReader&) = delete;
  PackageReader& operator=(const PackageReader&) = delete;

  PackageHeader ReadHeader();
  // Empty, or a relative path inside the destination.
  std::string ReadLaunchPath();
  std::string ReadProductTitle();
  std::vector<PackageFileEntry> ReadFileTable(std::int32_t fileCount);
  // The data of one entry, in place (valid until the next read).
  ByteView ReadFileData(const PackageFileEntry& entry);
  // The data of one entry handed to `sink` in the pieces it arrives in, never joined: what a
  // reader of a streamed package writes files with.
  void ReadFileData(const PackageFileEntry& entry, const std::function<void(ByteView)>& sink);
  // Passes over the data of the given entries without looking at it.
  void SkipFileData(std::span<const PackageFileEntry> entries);
  std::int32_t ReadShortcutCount();
  // `number` counts the records from 1 and names the record in errors. An empty shell-link
  // target passes: it names the destination itself, which is no file, so no link is made.
  ShortcutRecord ReadShortcut(std::int32_t number);
  std::int32_t ReadComponentCount();
  std::string ReadComponentPath(std::int32_t number);

  // Reads past whatever is left of the package.
  void SkipRest();

  std::size_t position() const noexcept { return reader_.position(); }
  std::size_t remaining() const noexcept { return reader_.remaining(); }

 private:
  std::int32_t ReadCount(std::string_view what, std::size_t bytesEach);

  WholePiece whole_{ByteView{}};
  PieceReader reader_;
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
// The same check on a package read from `reader`, which it reads to its stated length whatever
// the walk meets, without keeping any file's data: for a streamed package, what lets its source
// check the whole stream too. Raises UnsafePathError and what the reader's source raises.
void CheckPackagePaths(PackageReader& reader);

}  // namespace common
