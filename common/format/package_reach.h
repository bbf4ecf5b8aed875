#pragma once
// How far an installation reaches below its destination, and whether a destination leaves room
// for it within what the ANSI file functions can create (common/paths/path_length_limits.h).
// Lengths count characters of the ANSI code page (a double-byte character is one), as the system
// converts them to wide characters.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "common/bytes/bytes.h"
#include "common/bytes/dbcs.h"

namespace common {

struct InstallReach {
  // The longest path of a file the run writes, relative to the destination ("\UninstFile.txt"
  // at least: the run writes its manifests there whatever the package holds).
  std::size_t LongestFile = 0;
  // The longest directory the run creates below the destination, without its trailing
  // backslash; 0 when every file lies in the destination itself.
  std::size_t LongestDirectory = 0;

  bool operator==(const InstallReach&) const = default;
};

// The reach of a package whose files have these relative paths (each beginning with a
// backslash).
InstallReach ReachOfFiles(std::span<const std::string> relativePaths, const LeadByteSet& leadBytes);

// The reach of a package, read from the front of its CompressedResource: the file table comes
// before the file data, so only that much is inflated. Raises the reader's errors for a package
// whose front is damaged or cut short.
InstallReach ReachOfPackage(ByteView compressedPackage, const LeadByteSet& leadBytes);

// Whether every file and directory of an installation with `reach` below `destDir` (without
// trailing separator) stays within the ANSI limits, the destination itself included: whether
// ExceededAnsiLimit finds none for its longest file and directory.
bool DestinationLeavesRoom(std::string_view destDir, const InstallReach& reach,
                           const LeadByteSet& leadBytes);

}  // namespace common
