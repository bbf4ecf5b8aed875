// A component DLL for the registration tests. Its DllRegisterServer appends a line to the file
// named like the DLL plus ".ran", so that a test sees each call, and returns REGISTER_RESULT.
// Built with REGISTER_CRASH it writes through a null pointer after recording the call, as a
// faulty component does; built with neither it has no DllRegisterServer at all.
#include <windows.h>

namespace {

HMODULE self = nullptr;

[[maybe_unused]] void RecordCall() {
  char marker[MAX_PATH + 8] = {};
  const DWORD length = GetModuleFileNameA(self, marker, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return;
  lstrcatA(marker, ".ran");
  const HANDLE file = CreateFileA(marker, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  DWORD written = 0;
  WriteFile(file, "ran\r\n", 5, &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    self = instance;
  return TRUE;
}

#if defined(REGISTER_RESULT)
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  RecordCall();
  return REGISTER_RESULT;
}
#elif defined(REGISTER_CRASH)
// Volatile, so that the compiler keeps the write through it.
int* volatile nowhere = nullptr;

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  RecordCall();
  *nowhere = 1;
  return S_OK;
}
#else
// Some export, so that the DLL is an ordinary one that merely lacks the entry point.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return S_OK;
}
#endif
