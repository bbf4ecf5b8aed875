#include "common/format/package_reader.h"

#include "common/bytes/errors.h"
#include "common/paths/relative_path.h"

namespace common {
namespace {

std::string Numbered(std::string_view what, std::int64_t number) {
  return std::string(what) + " " + std::to_string(number);
}

}  // namespace

std::int32_t PackageReader::ReadCount(std::string_view what, std::size_t bytesEach) {
  const std::size_t at = offset_ + reader_.position();
  const std::int32_t count = reader_.ReadInt32(what);
  if (count < 0) {
    throw ReadError("read error: " + std::string(what) + " at offset " + std::to_string(at) +
                    " is negative (" + std::to_string(count) + ")");
  }
  // Each counted item takes at least bytesEach bytes: a count that cannot fit is a damaged package.
  const std::size_t left = reader_.remaining() + after_;
  if (static_cast<std::uint64_t>(count) * bytesEach > left) {
    throw ReadError("read error: " + std::string(what) + " at offset " + std::to_string(at) +
                    " is " + std::to_string(count) + ", but only " + std::to_string(left) +
                    " bytes are left for " + std::to_string(bytesEach) + " bytes each");
  }
  return count;
}

PackageHeader PackageReader::ReadHeader() {
  PackageHeader header;
  header.Reserved1 = reader_.ReadInt32("the package header");
  header.Reserved2 = reader_.ReadInt32("the package header");
  // The bytes left here still include the launch path, the title and the file data, so a count
  // that passes can be too large for the table; the read in ReadFileTable finds that.
  header.FileCount = ReadCount("the file count", kFileEntrySize);
  return header;
}

std::string PackageReader::ReadLaunchPath() {
  std::string path = reader_.ReadNameField("the launch path");
  if (!path.empty())
    CheckRelativePath(path, "the launch path");
  return path;
}

std::string PackageReader::ReadProductTitle() {
  return reader_.ReadNameField("the product title");
}

std::vector<PackageFileEntry> PackageReader::ReadFileTable(std::int32_t fileCount) {
  if (fileCount < 0)
    throw ReadError("read error: negative file count " + std::to_string(fileCount));
  const std::string what = "the file table (" + std::to_string(fileCount) + " entries)";
  if (static_cast<std::uint64_t>(fileCount) * kFileEntrySize > reader_.remaining())
    (void)reader_.ReadBytes(static_cast<std::size_t>(fileCount) * kFileEntrySize, what);
  std::vector<PackageFileEntry> entries(static_cast<std::size_t>(fileCount));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto& entry = entries[i];
    // One entry at a time: a streamed table is never joined whole.
    ByteReader fields(reader_.ReadBytes(kFileEntrySize, what));
    entry.Size = fields.ReadInt32("a file size");
    entry.RelativePath = fields.ReadNameField("a file path");
    if (entry.Size < 0) {
      throw ReadError("read error: file table entry " + std::to_string(i + 1) + " (" +
                      entry.RelativePath + ") has a negative size (" + std::to_string(entry.Size) +
                      ")");
    }
    CheckRelativePath(entry.RelativePath,
                      Numbered("the path of file table entry", static_cast<std::int64_t>(i + 1)));
  }
  return entries;
}

ByteView PackageReader::ReadFileData(const PackageFileEntry& entry) {
  return reader_.ReadBytes(static_cast<std::size_t>(entry.Size),
                           "the data of " + entry.RelativePath);
}

void PackageReader::ReadFileData(const PackageFileEntry& entry,
                                 const std::function<void(ByteView)>& sink) {
  reader_.ReadInto(static_cast<std::size_t>(entry.Size), "the data of " + entry.RelativePath, sink);
}

void PackageReader::SkipFileData(std::span<const PackageFileEntry> entries) {
  for (const auto& entry : entries)
    ReadFileData(entry, [](ByteView) {});
}

void PackageReader::SkipRest() {
  reader_.ReadInto(reader_.remaining(), "the end of the package", [](ByteView) {});
}

std::int32_t PackageReader::ReadShortcutCount() {
  return ReadCount("the shortcut count", kShortcutRecordSize);
}

ShortcutRecord PackageReader::ReadShortcut(std::int32_t number) {
  const std::string what = Numbered("shortcut record", number);
  const std::size_t at = offset_ + reader_.position();
  const ByteView raw = reader_.ReadBytes(kShortcutRecordSize, what);
  ByteReader fields(raw);
  ShortcutRecord record;
  record.Kind = fields.ReadInt32("the shortcut kind");
  record.Target = fields.ReadNameField("the shortcut target");
  record.LinkName = fields.ReadNameField("the shortcut name");
  const std::int32_t iconSize = fields.ReadInt32("the icon size");
  if (iconSize < 0) {
    throw ReadError("read error: " + what + " has a negative icon size (" +
                    std::to_string(iconSize) + ")");
  }
  if (record.Kind == kShellLink && !record.Target.empty())
    CheckRelativePath(record.Target, "the target of " + what);
  // The shortcut file is the group or special folder, a backslash, this name and an extension.
  CheckSingleName(record.LinkName,
                  "the name of " + what + " at offset " + std::to_string(at + 4 + kNameFieldSize),
                  leadBytes_);
  record.Icon = reader_.ReadBytes(static_cast<std::size_t>(iconSize), "the icon of " + what);
  return record;
}

std::int32_t PackageReader::ReadComponentCount() {
  return ReadCount("the component count", kComponentSize);
}

// Unlike the launch path, an empty path is not excepted from the check.
std::string PackageReader::ReadComponentPath(std::int32_t number) {
  const std::string what = Numbered("component", number);
  std::string path = reader_.ReadNameField(what);
  CheckRelativePath(path, "the path of " + what);
  return path;
}

Package ReadPackage(ByteView bytes, const LeadByteSet& leadBytes) {
  PackageReader reader(bytes, leadBytes);
  Package package;
  package.Header = reader.ReadHeader();
  package.LaunchPath = reader.ReadLaunchPath();
  package.ProductTitle = reader.ReadProductTitle();
  package.Files = reader.ReadFileTable(package.Header.FileCount);
  package.FileData.reserve(package.Files.size());
  // The data carries no offsets: each file starts where the one before it ended, so the table
  // order must be kept.
  for (const auto& entry : package.Files)
    package.FileData.push_back(reader.ReadFileData(entry));
  const std::int32_t shortcuts = reader.ReadShortcutCount();
  for (std::int32_t n = 1; n <= shortcuts; ++n)
    package.Shortcuts.push_back(reader.ReadShortcut(n));
  const std::int32_t components = reader.ReadComponentCount();
  for (std::int32_t n = 1; n <= components; ++n)
    package.Components.push_back(reader.ReadComponentPath(n));
  package.TrailingBytes = reader.remaining();
  return package;
}

void CheckPackagePaths(ByteView package, const LeadByteSet& leadBytes) {
  PackageReader reader(package, leadBytes);
  CheckPackagePaths(reader);
}

void CheckPackagePaths(PackageReader& reader) {
  try {
    const PackageHeader header = reader.ReadHeader();
    (void)reader.ReadLaunchPath();
    (void)reader.ReadProductTitle();
    reader.SkipFileData(reader.ReadFileTable(header.FileCount));
    const std::int32_t shortcuts = reader.ReadShortcutCount();
    for (std::int32_t n = 1; n <= shortcuts; ++n)
      (void)reader.ReadShortcut(n);
    const std::int32_t components = reader.ReadComponentCount();
    for (std::int32_t n = 1; n <= components; ++n)
      (void)reader.ReadComponentPath(n);
  } catch (const ReadError&) {
    // Not this check's concern: the installing read stops where it reaches the fault.
  }
  reader.SkipRest();
}

}  // namespace common
