#pragma once
// Walking the payload folder in a fixed order: in each folder, entries sorted by their name's
// bytes, a subfolder walked where its name sorts. Entries the exclude patterns match are left out
// before any check. Symbolic links and special files (devices, pipes, sockets) are refused: an
// installer carries regular files only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupkit/input/payload_exclude.h"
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
  std::size_t ExcludedFiles = 0;          // files left out by the exclude patterns
};

// The most names a refusal of the payload's names lists one by one; the count names them all.
inline constexpr std::size_t kMaxListedNames = 40;

// Raises InputError, naming the path, for a missing folder, a link or special file, two names
// that are the same file on Windows, or a folder without any file. Names that Windows or the code
// page cannot hold are gathered over the whole walk and refused in one InputError: their count,
// then the first kMaxListedNames, each with its path, the character and its place in the name.
PayloadWalk WalkPayload(const std::filesystem::path& root, const CodePage& codePage,
                        const ExcludeList& exclude = {});

}  // namespace setupkit
