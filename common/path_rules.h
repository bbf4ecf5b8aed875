#pragma once
// Rules for destination and installation directories. Paths are byte strings in the ANSI code
// page; every test compares single bytes.

#include <string>
#include <string_view>

namespace common {

// Appended to a folder chosen in the browse dialog.
inline constexpr std::string_view kMakerFolderSuffix = "\\Kestro";

// Removes trailing backslashes, slashes and blanks, in any mix and number.
void TrimPathTail(std::string& path);

// A destination the installer accepts: longer than 3 bytes, ":\" first found at the second byte,
// and a drive letter C to Z in either case.
bool IsValidDestination(std::string_view path);

// An installation directory the clean-up script may remove recursively: as IsValidDestination
// on the trimmed path, but the drive letter must be upper-case C to Z.
bool IsRemovableDir(std::string_view path);

}  // namespace common
