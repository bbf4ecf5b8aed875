/*
 * Builds a package in two passes over the contents: the first adds up the sizes, so that the total
 * can be checked and reserved, and the second writes the sections in the order PackageReader reads
 * them. Paths are checked while writing, so a bad one raises midway and the caller gets no bytes
 * at all.
 */
#include "common/format/package_writer.h"

#include <limits>

#include "common/bytes/errors.h"
#include "common/paths/relative_path.h"

namespace common {
namespace {

// Refuses values above 2147483647 instead of casting them: 2147483648 would become negative, which
// the reader rejects as a count or size.
std::int32_t CheckedInt32(std::size_t value, const std::string& what) {
  if (value > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw FormatError(what + " (" + std::to_string(value) + ") does not fit in a 32-bit count");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

Bytes WritePackage(const PackageContents& contents) {
  // The 8 covers the shortcut and component counts, 4 bytes each. An empty package thus takes 12 +
  // 520 + 8 = 540 bytes.
  std::size_t total = kPackageHeaderSize + 2 * kNameFieldSize + 8;
  for (const auto& file : contents.Files)
    total += kFileEntrySize + file.Data.size();
  for (const auto& shortcut : contents.Shortcuts)
    total += kShortcutRecordSize + shortcut.Icon.size();
  total += contents.Components.size() * kComponentSize;
  // Called only for its exception; the result is not needed.
  CheckedInt32(total, "the package size");

  ByteWriter writer;
  writer.Reserve(total);
  // Supplies the two reserved values; its own FileCount stays 0 and is not written.
  const PackageHeader header;
  writer.WriteInt32(header.Reserved1);
  writer.WriteInt32(header.Reserved2);
  writer.WriteInt32(CheckedInt32(contents.Files.size(), "the file count"));

  if (!contents.LaunchPath.empty())
    CheckRelativePath(contents.LaunchPath, "the launch path");
  writer.WriteNameField(contents.LaunchPath, "the launch path");
  writer.WriteNameField(contents.ProductTitle, "the product title");

  for (const auto& file : contents.Files) {
    const std::string what = "the path " + file.RelativePath;
    CheckRelativePath(file.RelativePath, "the file path");
    writer.WriteInt32(CheckedInt32(file.Data.size(), "the size of " + file.RelativePath));
    writer.WriteNameField(file.RelativePath, what);
  }
  // A second loop, because the whole table must come before the first file's data.
  for (const auto& file : contents.Files)
    writer.WriteBytes(file.Data);

  writer.WriteInt32(CheckedInt32(contents.Shortcuts.size(), "the shortcut count"));
  for (const auto& shortcut : contents.Shortcuts) {
    if (shortcut.Kind == kShellLink)
      CheckRelativePath(shortcut.Target, "the shortcut target");
    writer.WriteInt32(shortcut.Kind);
    writer.WriteNameField(shortcut.Target, "the shortcut target " + shortcut.Target);
    writer.WriteNameField(shortcut.LinkName, "the shortcut name " + shortcut.LinkName);
    writer.WriteInt32(CheckedInt32(shortcut.Icon.size(), "the icon size of " + shortcut.LinkName));
    writer.WriteBytes(shortcut.Icon);
  }

  writer.WriteInt32(CheckedInt32(contents.Components.size(), "the component count"));
  for (const auto& component : contents.Components) {
    CheckRelativePath(component, "the component path");
    writer.WriteNameField(component, "the component path " + component);
  }
  return writer.Take();
}

}  // namespace common
