// A component DLL that imports from engine_component_helper.dll, which lies beside it: it loads
// only when its own folder is searched for its dependencies.
#include <windows.h>

extern "C" __declspec(dllimport) HRESULT STDAPICALLTYPE ComponentHelperResult();

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  return ComponentHelperResult();
}
