#pragma once
// Whether the installer can create a payload file below the default directory with the system's
// ANSI file functions: a file path below MAX_PATH (259 bytes and the zero), and every folder on
// the way below the 248 bytes that directory creation allows.

#include <optional>
#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace setupkit {

inline constexpr std::size_t kMaxFilePathBytes = 259;
inline constexpr std::size_t kMaxFolderPathBytes = 247;

// Why `defaultDir` + `relativePath` (both in the target code page) is too long, or nothing.
std::optional<std::string> InstallPathProblem(std::string_view defaultDir,
                                              std::string_view relativePath,
                                              const common::LeadByteSet& leadBytes);

}  // namespace setupkit
