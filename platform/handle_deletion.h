#pragma once
// Deleting one file or one empty directory through a handle to it, so that what was checked is
// what goes: the name is resolved once, a link or junction at its end is opened as itself, and
// the opened object's real location is judged before it is marked for deletion.

#include <functional>
#include <string>

namespace platform {

enum class DeletionOutcome {
  Deleted,  // gone
  Missing,  // no such file (or directory), or one of the other kind
  Refused,  // a reparse point, or a location `mayRemove` refused
  Failed,   // the system refused to open or delete it; Error says why
};

struct Deletion {
  DeletionOutcome Outcome = DeletionOutcome::Failed;
  unsigned long Error = 0;  // the system's error when Failed
};

// Decides on an opened object by its final path, "X:\..." or "\\server\share\..." in the ANSI
// code page.
using FinalPathCheck = std::function<bool(const std::string& finalPath)>;

// Opens `path` for deletion, a file or (with `directory`) a directory, without following a
// reparse point at its end; Missing when it is not of the kind asked for; refuses it when it is a
// reparse point or its final path cannot be told in the ANSI code page or is refused by
// `mayRemove`; otherwise deletes it through that handle. A directory goes only when empty (Failed
// with ERROR_DIR_NOT_EMPTY otherwise).
Deletion DeleteThroughHandle(const std::string& path, bool directory,
                             const FinalPathCheck& mayRemove);

// The final path of the existing directory `path` ("X:\..." or "\\server\share\..."), the links
// of the way there resolved; empty when it cannot be opened, is itself a reparse point, or its
// final path cannot be told in the ANSI code page.
std::string FinalDirectoryPath(const std::string& path);

}  // namespace platform
