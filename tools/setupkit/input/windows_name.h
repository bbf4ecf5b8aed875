#pragma once
// Which names Windows can give a file or folder.

#include <optional>
#include <string>
#include <string_view>

namespace setupkit {

// Why `name` (one path component, in UTF-8) cannot be a file or folder name on Windows, or
// nothing when it can: an empty name, and what common::StrictNameFault finds (reserved characters,
// control characters, a trailing dot or blank, which Windows strips, and the device names CON,
// NUL, COM1, ... with or without an extension).
std::optional<std::string> WindowsNameProblem(std::string_view name);

}  // namespace setupkit
