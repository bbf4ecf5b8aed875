#include "platform/shell_folders.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shlobj.h>

namespace platform {

std::optional<std::string> SpecialFolderPath(int folderId) {
  LPITEMIDLIST item = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, folderId, &item)) || item == nullptr)
    return std::nullopt;
  char path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListA(item, path) != 0;
  CoTaskMemFree(item);
  if (!found)
    return std::nullopt;
  return std::string(path);
}

}  // namespace platform
