#pragma once
// Relative paths of a package: "\bin\tool.dll" names tool.dll in the folder bin of the
// destination, which is joined in front with nothing in between. And single names joined to a
// folder with a backslash: a shortcut's name, the start-menu group.

#include <string_view>

#include "common/bytes/dbcs.h"

namespace common {

// Raises UnsafePathError, naming `what`, unless `path` stays inside the destination: it must
// begin with a backslash and hold no drive, no colon (also no alternate data stream), no
// component made only of dots and blanks ("..", which Windows would resolve upwards, or forms
// that it trims down to it) and no device name. Both "\" and "/" count as separators here,
// whatever the code page: a 0x5C trail byte of a double-byte character can only make the test
// stricter, never looser.
void CheckRelativePath(std::string_view path, std::string_view what);

// Raises UnsafePathError, naming `what`, unless `name` stays directly inside the folder it is
// joined to: unless SingleNameFault finds nothing (no separator, no colon, not made only of dots
// and blanks, no device name). Here a separator is refused outright, so `leadBytes` (of the code
// page the name is stored in) must tell a second byte 0x5C inside a double-byte character, which
// is no separator. An empty name passes: what it means is the caller's to say.
void CheckSingleName(std::string_view name, std::string_view what, const LeadByteSet& leadBytes);

}  // namespace common
