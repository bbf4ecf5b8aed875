/*
 * Compares both lengths with their limits, the file path first, so a pair beyond both reports
 * FilePath; 259 and 247 themselves still fit.
 */
#include "common/paths/path_length_limits.h"

namespace common {

std::optional<AnsiLimit> ExceededAnsiLimit(std::size_t filePathLength,
                                           std::size_t directoryPathLength) {
  if (filePathLength > kMaxAnsiFilePath)
    return AnsiLimit::FilePath;
  if (directoryPathLength > kMaxAnsiDirectoryPath)
    return AnsiLimit::DirectoryPath;
  return std::nullopt;
}

}  // namespace common
