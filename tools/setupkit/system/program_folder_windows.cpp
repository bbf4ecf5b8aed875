/*
 * Asks Windows for the running program's full path, doubling the buffer until the name fits, and
 * returns its folder.
 */
#include <windows.h>

#include <string>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/program_folder.h"
#include "tools/setupkit/system/windows_text.h"

namespace setupkit {

std::filesystem::path RunningProgramFolder() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) {
      throw InputError("cannot tell where setupkit itself lies: " + SystemReason(GetLastError()));
    }
    // A cut name gives back the buffer's size, so only a smaller length proves it whole: with room
    // for 260, 259 is complete and 260 is not.
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);  // the name was cut: ask again with more room
  }
  return std::filesystem::path(self).parent_path();
}

}  // namespace setupkit
