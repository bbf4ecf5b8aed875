// A component DLL for the window tests. DllRegisterServer records it as an in-process COM server
// under HKEY_CLASSES_ROOT\CLSID, as a shell extension does; DllUnregisterServer deletes that key
// again. The test reads the key to see that the installer registered it, and what is left of it
// after the removal.
#include <windows.h>

#include <olectl.h>

namespace {

constexpr char kClassKey[] = "CLSID\\{6F1C2E1A-3B7D-4C59-9E0A-5B2D7C4E8F31}";
constexpr char kServerKey[] = "CLSID\\{6F1C2E1A-3B7D-4C59-9E0A-5B2D7C4E8F31}\\InprocServer32";

HMODULE self = nullptr;

class RegistryKey {
 public:
  explicit RegistryKey(const char* path) {
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~RegistryKey() {
    if (key_ != nullptr)
      RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool SetText(const char* name, const char* text) {
    return key_ != nullptr &&
           RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(lstrlenA(text) + 1)) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return SELFREG_E_CLASS;
  RegistryKey server(kServerKey);
  const bool written = RegistryKey(kClassKey).SetText(nullptr, "Kestro test component") &&
                       server.SetText(nullptr, path) &&
                       server.SetText("ThreadingModel", "Apartment");
  return written ? S_OK : SELFREG_E_CLASS;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
  const LSTATUS status = RegDeleteTreeA(HKEY_CLASSES_ROOT, kClassKey);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
