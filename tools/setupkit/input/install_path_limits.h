#pragma once
// Whether the installer can create a payload file below the default directory with the system's
// ANSI file functions: the installer's own limits (common/paths/path_length_limits.h) on the file
// path and on the folder it is created in, with both lengths counted in bytes.

#include <optional>
#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace setupkit {

// Why `defaultDir` + `relativePath` (both in the target code page) is too long, or nothing.
std::optional<std::string> InstallPathProblem(std::string_view defaultDir,
                                              std::string_view relativePath,
                                              const common::LeadByteSet& leadBytes);

}  // namespace setupkit
