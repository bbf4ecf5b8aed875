/*
 * Reads the vertical resolution from a device context for the whole screen, which is released
 * after the query.
 */
#include "platform/dpi.h"

#include <windows.h>

#include "platform/errors.h"

namespace platform {

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr)
    ThrowLastError("cannot read the screen's resolution");
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

}  // namespace platform
