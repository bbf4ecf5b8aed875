#include "common/format/package_writer.h"

#include <limits>

#include "common/bytes/errors.h"
#include "common/paths/relative_path.h"

namespace common {
namespace {

std::int32_t CheckedInt32(std::uint64_t value, const std::string& what) {
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    throw FormatError(what + " (" + std::to_string(value) + ") does not fit in a 32-bit count");
  }
  return static_cast<std::int32_t>(value);
}

// Everything in front of the file data: header, launch path, title and file table.
Bytes Front(const PackageOutline& outline) {
  ByteWriter writer;
  writer.Reserve(kPackageHeaderSize + 2 * kNameFieldSize + outline.Files.size() * kFileEntrySize);
  const PackageHeader header;
  writer.WriteInt32(header.Reserved1);
  writer.WriteInt32(header.Reserved2);
  writer.WriteInt32(CheckedInt32(outline.Files.size(), "the file count"));

  if (!outline.LaunchPath.empty())
    CheckRelativePath(outline.LaunchPath, "the launch path");
  writer.WriteNameField(outline.LaunchPath, "the launch path");
  writer.WriteNameField(outline.ProductTitle, "the product title");

  for (const auto& file : outline.Files) {
    const std::string what = "the path " + file.RelativePath;
    CheckRelativePath(file.RelativePath, "the file path");
    writer.WriteInt32(CheckedInt32(file.Size, "the size of " + file.RelativePath));
    writer.WriteNameField(file.RelativePath, what);
  }
  return writer.Take();
}

// Everything behind the file data: the shortcuts with their icons and the components.
Bytes Back(const PackageOutline& outline) {
  ByteWriter writer;
  writer.WriteInt32(CheckedInt32(outline.Shortcuts.size(), "the shortcut count"));
  for (const auto& shortcut : outline.Shortcuts) {
    if (shortcut.Kind == kShellLink)
      CheckRelativePath(shortcut.Target, "the shortcut target");
    writer.WriteInt32(shortcut.Kind);
    writer.WriteNameField(shortcut.Target, "the shortcut target " + shortcut.Target);
    writer.WriteNameField(shortcut.LinkName, "the shortcut name " + shortcut.LinkName);
    writer.WriteInt32(CheckedInt32(shortcut.Icon.size(), "the icon size of " + shortcut.LinkName));
    writer.WriteBytes(shortcut.Icon);
  }

  writer.WriteInt32(CheckedInt32(outline.Components.size(), "the component count"));
  for (const auto& component : outline.Components) {
    CheckRelativePath(component, "the component path");
    writer.WriteNameField(component, "the component path " + component);
  }
  return writer.Take();
}

// Passes bytes on and counts them, to hold each file's data to its stated size.
class CountingSink final : public ByteSink {
 public:
  explicit CountingSink(ByteSink& out) : out_(out) {}
  void Write(ByteView bytes) override {
    out_.Write(bytes);
    count_ += bytes.size();
  }
  std::uint64_t count() const noexcept { return count_; }

 private:
  ByteSink& out_;
  std::uint64_t count_ = 0;
};

}  // namespace

std::uint64_t PackageLength(const PackageOutline& outline) {
  std::uint64_t total = kPackageHeaderSize + 2 * kNameFieldSize + 8;
  for (const auto& file : outline.Files)
    total += kFileEntrySize + file.Size;
  for (const auto& shortcut : outline.Shortcuts)
    total += kShortcutRecordSize + shortcut.Icon.size();
  total += outline.Components.size() * kComponentSize;
  CheckedInt32(total, "the package size");
  return total;
}

void WritePackage(const PackageOutline& outline, const FileDataWriter& fileData, ByteSink& out) {
  PackageLength(outline);
  const Bytes front = Front(outline);
  const Bytes back = Back(outline);
  out.Write(front);
  for (std::size_t i = 0; i < outline.Files.size(); ++i) {
    CountingSink counted(out);
    fileData(i, counted);
    if (counted.count() != outline.Files[i].Size) {
      throw FormatError("the data of " + outline.Files[i].RelativePath + " is " +
                        std::to_string(counted.count()) + " bytes, but its size is " +
                        std::to_string(outline.Files[i].Size));
    }
  }
  out.Write(back);
}

Bytes WritePackage(const PackageContents& contents) {
  PackageOutline outline;
  outline.LaunchPath = contents.LaunchPath;
  outline.ProductTitle = contents.ProductTitle;
  for (const auto& file : contents.Files)
    outline.Files.push_back({file.RelativePath, file.Data.size()});
  outline.Shortcuts = contents.Shortcuts;
  outline.Components = contents.Components;
  MemorySink out;
  out.Reserve(static_cast<std::size_t>(PackageLength(outline)));
  WritePackage(
      outline, [&](std::size_t index, ByteSink& sink) { sink.Write(contents.Files[index].Data); },
      out);
  return out.Take();
}

}  // namespace common
