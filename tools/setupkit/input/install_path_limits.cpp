#include "tools/setupkit/input/install_path_limits.h"

namespace setupkit {

std::optional<std::string> InstallPathProblem(std::string_view defaultDir,
                                              std::string_view relativePath,
                                              const common::LeadByteSet& leadBytes) {
  const std::string full = std::string(defaultDir) + std::string(relativePath);
  if (full.size() > kMaxFilePathBytes) {
    return "installed as " + std::to_string(full.size()) +
           " bytes below the default directory, longer than the " +
           std::to_string(kMaxFilePathBytes) + " a Windows path may have";
  }
  // The folder part up to, not including, the last separator.
  std::string folder = common::SplitPath(full, leadBytes).Directory;
  if (!folder.empty())
    folder.pop_back();
  if (folder.size() > kMaxFolderPathBytes) {
    return "its folder is " + std::to_string(folder.size()) +
           " bytes long below the default directory, longer than the " +
           std::to_string(kMaxFolderPathBytes) + " Windows allows when creating a folder";
  }
  return std::nullopt;
}

}  // namespace setupkit
