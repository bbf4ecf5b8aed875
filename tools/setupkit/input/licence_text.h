#pragma once
// The licence text as the installer shows it: UTF-8 in, the target code page out, CR LF line
// ends, no byte-order mark.

#include <string>
#include <string_view>

#include "tools/setupkit/system/code_page.h"

namespace setupkit {

// Converts `utf8` (a leading byte-order mark is dropped; LF, CR LF and lone CR all end a line).
// Raises InputError naming `fileName`, the line and the byte offset in the file of the first
// character that the code page cannot represent, and that character (or the bytes that are no
// UTF-8).
std::string ConvertLicenceText(std::string_view utf8, const CodePage& codePage,
                               const std::string& fileName);

}  // namespace setupkit
