#pragma once
// A folder held open so that it stays where it was made: while the handle is open without
// sharing deletion, the system lets nobody rename, move or remove the folder, so a file written
// into it cannot be swapped for another by replacing the folder before a second program opens it.

#include <string>

#include "platform/file_handle.h"

namespace platform {

class HeldFolder {
 public:
  // Opens the directory `path` as itself (a link or junction at its end is not followed),
  // sharing reading and writing but not deletion. Raises SystemError naming it when it cannot be
  // opened, or when it is a reparse point.
  explicit HeldFolder(std::string path);
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  const std::string& Path() const noexcept { return path_; }

  // Whether the path still names this very folder, opened again as itself: the same volume and
  // file id, and no reparse point. False when it cannot be opened or the system cannot say.
  bool StillInPlace() const;

 private:
  std::string path_;
  FileHandle handle_;
  unsigned long volume_ = 0;
  unsigned long indexHigh_ = 0;
  unsigned long indexLow_ = 0;
};

}  // namespace platform
