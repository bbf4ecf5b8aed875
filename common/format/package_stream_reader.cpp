#include "common/format/package_stream_reader.h"

#include <algorithm>

#include "common/bytes/errors.h"

namespace common {
namespace {

constexpr std::size_t kNamesEnd = kPackageHeaderSize + 2 * kNameFieldSize;
constexpr std::size_t kDataPiece = std::size_t{1} << 20;

// The package's bytes from the inflater, with the count of those read so far.
class Cursor {
 public:
  explicit Cursor(ResourceInflater& in) : in_(in) {}

  std::size_t position() const noexcept { return in_.delivered(); }
  std::size_t left() const noexcept { return in_.length() - in_.delivered(); }

  // The next `count` bytes, or as many as are left: the reader they go to names what is missing.
  Bytes Take(std::size_t count) {
    Bytes bytes(std::min(count, left()));
    in_.Read(bytes);
    return bytes;
  }
  // Appends the next `count` bytes, or as many as are left, to `bytes`.
  void TakeMore(Bytes& bytes, std::size_t count) {
    const std::size_t start = bytes.size();
    bytes.resize(start + std::min(count, left()));
    in_.Read(std::span(bytes).subspan(start));
  }
  void Read(std::span<std::uint8_t> out) { in_.Read(out); }

 private:
  ResourceInflater& in_;
};

// The count field at the front of `bytes`, when it is there.
std::int32_t CountAt(const Bytes& bytes, std::size_t at) {
  return bytes.size() >= at + 4 ? LoadInt32(bytes.data() + at) : -1;
}

}  // namespace

StreamedPackage ReadPackageStream(ResourceInflater& in, const LeadByteSet& leadBytes,
                                  PackageFileSink& files) {
  Cursor cursor(in);
  StreamedPackage out;
  Package& package = out.Walked;

  // Header, names and the file table, as far as the header's count fits in the package: an
  // impossible count is refused by the reader before any of the table is read.
  Bytes front = cursor.Take(kNamesEnd);
  const std::int32_t fileCount = CountAt(front, 8);
  if (fileCount > 0 && front.size() == kNamesEnd &&
      static_cast<std::uint64_t>(fileCount) * kFileEntrySize <= cursor.left() + kNamesEnd - 12) {
    cursor.TakeMore(front, static_cast<std::size_t>(fileCount) * kFileEntrySize);
  }
  PackageReader head(front, leadBytes, 0, cursor.left());
  package.Header = head.ReadHeader();
  package.LaunchPath = head.ReadLaunchPath();
  package.ProductTitle = head.ReadProductTitle();
  package.Files = head.ReadFileTable(package.Header.FileCount);

  Bytes piece;
  for (std::size_t i = 0; i < package.Files.size(); ++i) {
    const PackageFileEntry& entry = package.Files[i];
    auto size = static_cast<std::size_t>(entry.Size);
    if (size > cursor.left())
      ThrowReadPastTheEnd("the data of " + entry.RelativePath, size, cursor.position(),
                          cursor.left());
    files.Begin(i, entry);
    while (size > 0) {
      piece.resize(std::min(size, kDataPiece));
      cursor.Read(piece);
      files.Write(piece);
      size -= piece.size();
    }
    files.End();
  }

  const auto partReader = [&](const Bytes& part, std::size_t at) {
    return PackageReader(part, leadBytes, at, cursor.left());
  };
  std::size_t at = cursor.position();
  const Bytes shortcutCount = cursor.Take(4);
  const std::int32_t shortcuts = partReader(shortcutCount, at).ReadShortcutCount();
  for (std::int32_t n = 1; n <= shortcuts; ++n) {
    // The record and its icon, the icon's size as the record states it.
    at = cursor.position();
    Bytes& record = out.Icons.emplace_back(cursor.Take(kShortcutRecordSize));
    const std::int32_t iconSize = CountAt(record, kShortcutRecordSize - 4);
    if (record.size() == kShortcutRecordSize && iconSize > 0)
      cursor.TakeMore(record, static_cast<std::size_t>(iconSize));
    package.Shortcuts.push_back(partReader(record, at).ReadShortcut(n));
  }
  at = cursor.position();
  const Bytes componentCount = cursor.Take(4);
  const std::int32_t components = partReader(componentCount, at).ReadComponentCount();
  at = cursor.position();
  const Bytes paths = cursor.Take(static_cast<std::size_t>(components) * kComponentSize);
  PackageReader componentReader = partReader(paths, at);
  for (std::int32_t n = 1; n <= components; ++n)
    package.Components.push_back(componentReader.ReadComponentPath(n));

  package.TrailingBytes = cursor.left();
  while (cursor.left() > 0) {
    piece.resize(std::min(cursor.left(), kDataPiece));
    cursor.Read(piece);
  }
  in.Finish();
  out.Length = in.length();
  return out;
}

}  // namespace common
