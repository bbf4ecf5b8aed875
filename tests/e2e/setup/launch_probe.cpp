// A stand-in for an installed program: writes "launched" into launched.txt beside itself, so
// that the window test can see that the success page's button started it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return 1;
  char* slash = path + length;
  while (slash > path && slash[-1] != '\\')
    --slash;
  lstrcpyA(slash, "launched.txt");
  const HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, "launched", 8, &written, nullptr);
  CloseHandle(file);
  return ok ? 0 : 1;
}
