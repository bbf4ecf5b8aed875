#pragma once
// How far an installation reaches below its destination, and whether a destination leaves room
// for it within what the ANSI file functions can create. Lengths count characters of the ANSI
// code page (a double-byte character is one), as the system converts them to wide characters.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/bytes/bytes.h"
#include "common/bytes/dbcs.h"

namespace common {

// The longest file path the ANSI file functions take: MAX_PATH less the terminating zero.
inline constexpr std::size_t kMaxAnsiFilePath = 259;
// The longest directory CreateDirectoryA makes: MAX_PATH less room for an 8.3 name and the zero.
inline constexpr std::size_t kMaxAnsiDirectoryPath = 247;

enum class AnsiLimit { FilePath, DirectoryPath };

// The ANSI limit that a file path of `filePathLength` goes beyond, or else the one that the
// directory it is created in (`directoryPathLength`, without the trailing backslash) goes beyond;
// nothing when both fit. The lengths may be counted in characters or, more strictly, in bytes.
std::optional<AnsiLimit> ExceededAnsiLimit(std::size_t filePathLength,
                                           std::size_t directoryPathLength);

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
