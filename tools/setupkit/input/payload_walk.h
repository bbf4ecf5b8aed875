#pragma once
// Walking the payload folder in a fixed order: in each folder, entries sorted by their name's
// bytes, a subfolder walked where its name sorts. Symbolic links and special files (devices,
// pipes, sockets) are refused: an installer carries regular files only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupkit/system/code_page.h"

namespace setupkit {

struct PayloadFile {
  std::filesystem::path Source;
  std::string Display;       // the path below the payload folder, UTF-8, with "/"
  std::string RelativePath;  // "\dir\name" in the target code page
  std::uint64_t Size = 0;
};

struct PayloadWalk {
  std::vector<PayloadFile> Files;
  std::vector<std::string> EmptyFolders;  // UTF-8 display paths; an installer cannot carry them
};

// Raises InputError, naming the path, for a missing folder, a link or special file, a name that
// Windows or the code page cannot hold, two names that are the same file on Windows, or a folder
// without any file.
PayloadWalk WalkPayload(const std::filesystem::path& root, const CodePage& codePage);

}  // namespace setupkit
