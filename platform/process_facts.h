#pragma once
// Facts about the running process for the first line of a log: its version and the system's ANSI
// code page (its rights: platform/elevation.h).

#include <string>

namespace platform {

// The file version of the running module from its version record ("1.2.3.4"), or "unknown".
std::string ModuleVersion();

// The system's ANSI code page, as GetACP returns it.
unsigned AnsiCodePage();

}  // namespace platform
