#include "platform/dll_loading.h"

#include <windows.h>

namespace platform {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Present from Windows 8, and on Windows 7 with update KB2533623; looked up so that the program
// still starts without it.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr)
    return nullptr;
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

}  // namespace

bool LimitDllSearchToSystemDirectory() {
  const SetDefaultDllDirectoriesFunction setDefault = FindSetDefaultDllDirectories();
  if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
    return true;
  (void)SetDllDirectoryA("");  // best effort where the call above is missing
  return false;
}

Library::Library(const std::string& fullPath) {
  // The DLL's dependencies are looked for in its own folder and the system directory only: the
  // default directories would include the program's folder, where a DLL may have been planted.
  // Systems without the search flags know only the altered search path.
  const DWORD flags = FindSetDefaultDllDirectories() != nullptr
                          ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32
                          : LOAD_WITH_ALTERED_SEARCH_PATH;
  module_ = LoadLibraryExA(fullPath.c_str(), nullptr, flags);
  if (module_ == nullptr)
    loadError_ = GetLastError();
}

Library::~Library() {
  if (module_ != nullptr)
    FreeLibrary(static_cast<HMODULE>(module_));
}

Library::Function Library::Find(const char* name) const {
  if (module_ == nullptr)
    return nullptr;
  return reinterpret_cast<Function>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

}  // namespace platform
