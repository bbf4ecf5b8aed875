// A DLL that the dependent test component imports from: it must be found beside that component.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE ComponentHelperResult() {
  return S_OK;
}
