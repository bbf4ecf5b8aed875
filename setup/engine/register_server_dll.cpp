#include "setup/engine/register_server_dll.h"

#include <windows.h>

#include "platform/dll_loading.h"

namespace setup {
namespace {

std::string Hex(unsigned long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
  return text;
}

}  // namespace

ComponentRegistration RegisterServerDll(const std::string& fullPath) {
  using DllRegisterServerFunction = HRESULT(STDAPICALLTYPE*)();
  const platform::Library library(fullPath);
  if (!library.loaded())
    return {false, "not loaded, system error " + std::to_string(library.loadError())};
  const auto registerServer =
      reinterpret_cast<DllRegisterServerFunction>(library.Find("DllRegisterServer"));
  if (registerServer == nullptr)
    return {false, "no DllRegisterServer export"};
  const HRESULT result = registerServer();
  return {result == S_OK, "DllRegisterServer returned " + Hex(static_cast<unsigned long>(result))};
}

}  // namespace setup
