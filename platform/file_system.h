#pragma once
// The ANSI file system: paths are byte strings in the system's code page, passed unchanged.

#include <string>

namespace platform {

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);

// True when `path` is not an existing directory, or when listing path + "\*.*" with every entry
// included (hidden, system and directories too) yields exactly two entries, "." and "..".
// False when the listing finds a third entry. Raises SystemError when an existing directory
// cannot be listed: that is no answer to whether it is empty.
bool DirectoryIsEmpty(const std::string& path);

// Whether `path` is a symbolic link, a junction or another reparse point (not followed).
bool IsReparsePoint(const std::string& path);

// Deletes the file `path`; false when it could not be deleted (in use, read-only, no right).
bool DeleteFileAt(const std::string& path);

// Removes the directory `path` when it is empty; false when it could not be removed.
bool RemoveEmptyDirectory(const std::string& path);

}  // namespace platform
