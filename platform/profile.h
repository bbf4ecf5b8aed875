#pragma once
// The system's profile (INI) file writer.

#include <string>

namespace platform {

// Sets `key` = `value` in `section` of the INI file `file` (a full path), creating the file or the
// section when missing and keeping the file's other contents. Raises SystemError naming the file.
void WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);

}  // namespace platform
