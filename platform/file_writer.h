#pragma once
// Writing whole files.

#include <string>
#include <string_view>

#include "common/bytes.h"

namespace platform {

// Creates the file `path`, or replaces it, and writes `bytes` into it. Raises SystemError naming
// the file when it cannot be created or written.
void WriteWholeFile(const std::string& path, common::ByteView bytes);
void WriteWholeFile(const std::string& path, std::string_view text);

}  // namespace platform
