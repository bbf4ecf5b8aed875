#pragma once
// Self-registration of a component DLL, in a process of its own.

#include <functional>
#include <string>

namespace setup {

// What the registration of one DLL gave.
struct ComponentRegistration {
  bool Registered = false;  // regsvr32 ended with exit code 0
  // A text for the log: "regsvr32 exit code N (what it means)", or why regsvr32 did not run.
  std::string Result;
};

// The meaning of an exit code of regsvr32 /s: 0 registered, 3 the DLL did not load, 4 it has no
// DllRegisterServer, 5 its DllRegisterServer failed; any other code (an exception status such as
// 0xC0000005 when the DLL crashed it) is a failure with that code.
std::string RegsvrExitCodeMeaning(unsigned long exitCode);

// Registers the DLL `fullPath` by running the system's regsvr32 (from the system directory, by
// its full path: for this 32-bit program on 64-bit Windows, the 32-bit one in SysWOW64) silently
// on it, so that a DLL that crashes or corrupts its process ends only regsvr32. Waits without a
// time limit, as a call of DllRegisterServer in this process would: a component that hangs hangs
// the installation. While waiting, `whileWaiting` (when given) keeps the window's messages
// flowing. Registered exactly when regsvr32 ends with 0; a regsvr32 that cannot be started
// registers nothing and says why.
ComponentRegistration RegisterServerDll(const std::string& fullPath,
                                        const std::function<void()>& whileWaiting = {});

}  // namespace setup
