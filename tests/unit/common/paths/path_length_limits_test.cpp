/*
 * Pins the first lengths refused, 260 for a file path and 248 for a directory path; when both are
 * exceeded, the file path is reported.
 */
#include "common/paths/path_length_limits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace common {
namespace {

TEST(AnsiLimits, TheFilePathLimitIsNamedBeforeTheDirectoryLimit) {
  // An empty optional means that both lengths fit.
  const struct {
    std::size_t file, directory;
    std::optional<AnsiLimit> exceeded;
  } cases[] = {
      {259, 247, std::nullopt},
      {260, 247, AnsiLimit::FilePath},
      {259, 248, AnsiLimit::DirectoryPath},
      {260, 248, AnsiLimit::FilePath},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExceededAnsiLimit(c.file, c.directory), c.exceeded) << c.file << ", " << c.directory;
}

}  // namespace
}  // namespace common
