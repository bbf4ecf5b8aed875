#pragma once
// Writing whole files.

#include <string>
#include <string_view>

#include "common/bytes/bytes.h"

namespace platform {

// Creates the file `path`, or replaces it, and writes `bytes` into it. Raises SystemError naming
// the file when it cannot be created or written.
void WriteWholeFile(const std::string& path, common::ByteView bytes);
void WriteWholeFile(const std::string& path, std::string_view text);

// Creates the file `path`, which must not exist yet in any form (a file, a folder or a link left
// there by someone else), and writes `text` into it. Raises SystemError naming the file otherwise.
void WriteNewFile(const std::string& path, std::string_view text);

}  // namespace platform
