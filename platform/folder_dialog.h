#pragma once
// The shell's folder browse dialog.

#include <windows.h>

#include <string>

namespace platform {

// Shows the shell's dialog for choosing a file-system folder, modal to `owner`, with `prompt`
// (ANSI) above the tree, rooted at the desktop and with nothing pre-selected. The chosen folder's
// path in the ANSI code page, or "" when the user cancelled or the choice has no file-system
// path. COM must be initialised on the calling thread.
std::string BrowseForFolder(HWND owner, const std::string& prompt);

}  // namespace platform
