#pragma once
// DrawAppIcon: the uninstaller's own main icon as a picture for the icon control of its windows.

#include "ui/image.h"

namespace uninstall {

// The program's main icon at its 32-pixel size, with its transparency. Raises SystemError when
// the icon cannot be loaded or drawn.
ui::Image AppIconImage();

}  // namespace uninstall
