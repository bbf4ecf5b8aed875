#pragma once
// Creating directories, with every missing parent.

#include <string>

namespace platform {

// Creates the directory `path` (a full path "X:\...", with or without a trailing backslash) and
// every missing directory above it. Double-byte characters of the ANSI code page are taken whole,
// so a second byte of 0x5C inside a name is no separator. True when the directory exists
// afterwards.
bool CreateDirectoryWithParents(const std::string& path);

// Creates the one directory `path`, whose parent exists. Raises SystemError naming it when the
// directory cannot be created.
void MakeDirectory(const std::string& path);

}  // namespace platform
