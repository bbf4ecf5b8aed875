#pragma once
// The screen's resolution as the program sees it (system DPI aware: the real value).

namespace platform {

// The screen's logical pixels per inch, the vertical figure the display reports.
int ScreenPixelsPerInch();

}  // namespace platform
