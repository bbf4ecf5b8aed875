#pragma once
// Self-registration of a component DLL.

#include <string>

namespace setup {

// What the registration of one DLL gave: the DllRegisterServer's result, or the system's reason
// why it was not called.
struct ComponentRegistration {
  bool Registered = false;  // DllRegisterServer returned S_OK
  // A text for the log: "DllRegisterServer returned 0x..." or why it was not called.
  std::string Result;
};

// Loads the DLL `fullPath` and calls its DllRegisterServer. Registered exactly when the call
// returned S_OK; not when the DLL does not load, lacks the export or returns anything else.
ComponentRegistration RegisterServerDll(const std::string& fullPath);

}  // namespace setup
