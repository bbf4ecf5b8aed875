#pragma once
// Reading whole files.

#include <string>

namespace platform {

// The bytes of the file `path`. Raises SystemError naming the file when it cannot be opened or
// read.
std::string ReadWholeFile(const std::string& path);

}  // namespace platform
