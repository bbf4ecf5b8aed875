#pragma once
// The size of a drive and the space free on it.

#include <cstdint>

namespace platform {

struct DriveSpace {
  std::int64_t Total = -1;  // bytes; -1 when the system could not say
  std::int64_t Free = -1;   // bytes free and available to the current user; -1 likewise
};

// The figures of the volume whose root is `letter` + ":\". An empty or dead drive gives -1 for
// both, without the system's critical-error box.
DriveSpace QueryDriveSpace(char letter);

}  // namespace platform
