// A Windows program that imports from version.dll, which Windows looks for along the DLL search
// path: the import check must name it.
#include <windows.h>

int main(int argc, char** argv) {
  DWORD handle = 0;
  return argc > 1 ? static_cast<int>(GetFileVersionInfoSizeA(argv[1], &handle)) : 0;
}
