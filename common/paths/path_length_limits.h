#pragma once
// The lengths of the paths the ANSI file functions can create: a file path below MAX_PATH, and a
// directory with room for an 8.3 name below it.

#include <cstddef>
#include <optional>

namespace common {

// The longest file path the ANSI file functions take: MAX_PATH less the terminating zero.
inline constexpr std::size_t kMaxAnsiFilePath = 259;
// The longest directory CreateDirectoryA makes: MAX_PATH less room for an 8.3 name and the zero.
inline constexpr std::size_t kMaxAnsiDirectoryPath = 247;

enum class AnsiLimit { FilePath, DirectoryPath };

// The ANSI limit that a file path of `filePathLength` goes beyond, or else the one that the
// directory it is created in (`directoryPathLength`, without the trailing backslash) goes beyond;
// nothing when both fit. The lengths may be counted in characters or, more strictly, in bytes.
std::optional<AnsiLimit> ExceededAnsiLimit(std::size_t filePathLength,
                                           std::size_t directoryPathLength);

}  // namespace common
