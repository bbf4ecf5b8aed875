// A Wine program with one borderless window of the installer window's size, which paints it once
// and ends: what Wine's window system costs any program with a window, measured beside the
// installer's peak memory. Not a test.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &paint);
    PostQuitMessage(0);  // painted once: the window system has done its work
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.lpszClassName = "WindowFloor";
  if (RegisterClassA(&windowClass) == 0)
    return 1;
  if (CreateWindowExA(0, windowClass.lpszClassName, "Window floor", WS_POPUP | WS_VISIBLE, 100, 100,
                      526, 380, nullptr, nullptr, instance, nullptr) == nullptr)
    return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
