#include "setup/engine/register_server_dll.h"

#include <windows.h>

#include "platform/dll_loading.h"

namespace setup {

bool RegisterServerDll(const std::string& fullPath) {
  using DllRegisterServerFunction = HRESULT(STDAPICALLTYPE*)();
  const platform::Library library(fullPath);
  const auto registerServer =
      reinterpret_cast<DllRegisterServerFunction>(library.Find("DllRegisterServer"));
  return registerServer != nullptr && registerServer() == S_OK;
}

}  // namespace setup
