#pragma once
// Opening a document as the user at the desktop, not with this program's rights. An elevated
// program that opens a text file through its own shell starts the viewer elevated, and the
// viewer's own File > Open dialog then hands whoever sits at the keyboard an administrator's
// shell. The shell of the logged-on session (the desktop's Explorer) runs with the desktop user's
// ordinary rights; asked through its automation object, it starts the program as that user.

#include <string>

namespace platform {

enum class DesktopOpen {
  Asked,           // the desktop's shell was asked to open the document
  NoDesktopShell,  // no shell of the session answers (none runs, or it offers no automation)
};

// Asks the desktop's shell to open `path` with the verb "open", no parameters, no working
// directory, shown normally. Asked says the request reached that shell; whether a program was
// found for the document is up to the shell, which reports nothing back. COM must be initialised
// on the calling thread.
DesktopOpen OpenAsDesktopUser(const std::string& path);

}  // namespace platform
