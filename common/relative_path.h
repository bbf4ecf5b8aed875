#pragma once
// Relative paths of a package: "\bin\tool.dll" names tool.dll in the folder bin of the
// destination, which is joined in front with nothing in between.

#include <string_view>

namespace common {

// Raises UnsafePathError, naming `what`, unless `path` stays inside the destination: it must
// begin with a backslash and hold no drive, no colon (also no alternate data stream) and no
// component made only of dots and blanks ("..", which Windows would resolve upwards, or forms
// that it trims down to it). Both "\" and "/" count as separators here, whatever the code page:
// a 0x5C trail byte of a double-byte character can only make the test stricter, never looser.
void CheckRelativePath(std::string_view path, std::string_view what);

}  // namespace common
