#include "platform/drive_space.h"

#include <windows.h>

namespace platform {
namespace {

// Keeps the system's "no disk in drive" box away for the query, whatever the process set.
class NoCriticalErrorBox {
 public:
  NoCriticalErrorBox() noexcept : previous_(GetErrorMode()) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
  }
  ~NoCriticalErrorBox() { SetErrorMode(previous_); }
  NoCriticalErrorBox(const NoCriticalErrorBox&) = delete;
  NoCriticalErrorBox& operator=(const NoCriticalErrorBox&) = delete;

 private:
  UINT previous_;
};

}  // namespace

DriveSpace QueryDriveSpace(char letter) {
  const char root[] = {letter, ':', '\\', '\0'};
  ULARGE_INTEGER available{}, total{};
  const NoCriticalErrorBox noBox;
  if (!GetDiskFreeSpaceExA(root, &available, &total, nullptr))
    return {};
  return {static_cast<std::int64_t>(total.QuadPart), static_cast<std::int64_t>(available.QuadPart)};
}

}  // namespace platform
