#pragma once
// Writing a package in the layout the installer reads: header 1, 1, FileCount; name fields
// zero-filled behind their values.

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

// The unwrapped package. Raises FormatError for a name longer than its field or a size or count
// beyond int32, and UnsafePathError for a path that would leave the destination.
Bytes WritePackage(const PackageContents& contents);

}  // namespace common
