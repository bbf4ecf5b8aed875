#pragma once
// Opening files and starting programs through the shell.

#include <windows.h>

#include <string>

namespace platform {

enum class ShellVerb { Open, RunAs };

// Asks the shell to open `path` with `verb` ("open", or "runas" to start it with administrator
// rights), no parameters, no working directory, shown normally, owned by `owner`. Whether the
// shell reported success; a declined elevation prompt is a failure.
bool ShellOpen(HWND owner, const std::string& path, ShellVerb verb);

}  // namespace platform
