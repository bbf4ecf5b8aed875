#include "platform/shell_execute.h"

#include <shellapi.h>

namespace platform {

bool ShellOpen(HWND owner, const std::string& path, ShellVerb verb) {
  const char* const verbName = verb == ShellVerb::RunAs ? "runas" : "open";
  const HINSTANCE result = ShellExecuteA(owner, verbName, path.c_str(), "", nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success as a value above 32.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
