#pragma once
// Facts about the running process for the first line of a log: its version, its rights, the
// system's ANSI code page.

#include <string>

namespace platform {

// The file version of the running module from its version record ("1.2.3.4"), or "unknown".
std::string ModuleVersion();

// Whether the process runs with an elevated (administrator) token.
bool IsProcessElevated();

// The system's ANSI code page, as GetACP returns it.
unsigned AnsiCodePage();

}  // namespace platform
