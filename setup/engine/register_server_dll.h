#pragma once
// Self-registration of a component DLL.

#include <string>

namespace setup {

// Loads the DLL `fullPath` and calls its DllRegisterServer. True exactly when the call returned
// S_OK; false when the DLL does not load, lacks the export or returns anything else.
bool RegisterServerDll(const std::string& fullPath);

}  // namespace setup
