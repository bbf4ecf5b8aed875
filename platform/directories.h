#pragma once
// Creating directories, with every missing parent.

#include <string>

namespace platform {

// Creates the directory `path` (a full path "X:\...", with or without a trailing backslash) and
// every missing directory above it. Double-byte characters of the ANSI code page are taken whole,
// so a second byte of 0x5C inside a name is no separator. True when the directory exists
// afterwards.
bool CreateDirectoryWithParents(const std::string& path);

enum class DirectoryOutcome { Created, Existed, Failed };

// As CreateDirectoryWithParents, telling also whether `path` itself was made by this call. A
// directory whose parent exists, the common case when files are written tree by tree, costs one
// creation call: the walk over the parents is made only when that call fails for another reason
// than the directory or a file of its name being there.
DirectoryOutcome EnsureDirectory(const std::string& path);

// Creates the one directory `path`, whose parent exists. Raises SystemError naming it when the
// directory cannot be created.
void MakeDirectory(const std::string& path);

}  // namespace platform
