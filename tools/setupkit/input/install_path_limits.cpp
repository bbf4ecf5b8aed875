/*
 * Joins the default directory and a payload path, measures the whole and its parent folder in
 * bytes, and words the limit that common::ExceededAnsiLimit reports as exceeded, if any.
 */
#include "tools/setupkit/input/install_path_limits.h"

#include "common/paths/path_length_limits.h"

namespace setupkit {

std::optional<std::string> InstallPathProblem(std::string_view defaultDir,
                                              std::string_view relativePath,
                                              const common::LeadByteSet& leadBytes) {
  // No separator is added, so `relativePath` has to bring its own leading backslash unless
  // `defaultDir` ends in one.
  const std::string full = std::string(defaultDir) + std::string(relativePath);
  // The lead bytes matter because in a double-byte code page the second byte of a character can
  // have the value of a backslash.
  const std::string_view folder = common::ParentDirectory(full, leadBytes);
  // In bytes: the installer counts in its system's code page, where each byte may be a character.
  const auto exceeded = common::ExceededAnsiLimit(full.size(), folder.size());
  if (exceeded == common::AnsiLimit::FilePath) {
    return "installed as " + std::to_string(full.size()) +
           " bytes below the default directory, longer than the " +
           std::to_string(common::kMaxAnsiFilePath) + " a Windows path may have";
  }
  if (exceeded == common::AnsiLimit::DirectoryPath) {
    return "its folder is " + std::to_string(folder.size()) +
           " bytes long below the default directory, longer than the " +
           std::to_string(common::kMaxAnsiDirectoryPath) + " Windows allows when creating a folder";
  }
  return std::nullopt;
}

}  // namespace setupkit
