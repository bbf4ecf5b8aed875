#pragma once
// Rules for destination and installation directories. Paths are byte strings in the ANSI code
// page; a backslash, slash or blank counts only as a character of its own, never as the second
// byte of a double-byte character.

#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace common {

// The folder a browse appends to the folder chosen in the dialog, unless the installer names
// another.
inline constexpr std::string_view kMakerFolder = "Kestro";

// Removes trailing backslashes, slashes and blanks, in any mix and number.
void TrimPathTail(std::string& path, const LeadByteSet& leadBytes);

// The folder the browse dialog's choice becomes: `chosen` trimmed, then a backslash and
// `makerFolder`; an empty `makerFolder` leaves the trimmed choice.
std::string WithMakerFolder(std::string chosen, std::string_view makerFolder,
                            const LeadByteSet& leadBytes);

// A destination the installer accepts: longer than 3 bytes, ":\" first found at the second byte,
// and a drive letter C to Z in either case.
bool IsValidDestination(std::string_view path);

// An installation directory the clean-up script may remove recursively: as IsValidDestination
// on the trimmed path (a drive letter C to Z in either case, never a drive root).
bool IsRemovableDir(std::string_view path, const LeadByteSet& leadBytes);

}  // namespace common
