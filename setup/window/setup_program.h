#pragma once
// The installer program from its command line to its exit code: the switches, the log, one
// installation of a product at a time, and the silent, passive and interactive runs.

#include <string_view>

#include "ui/win32/application.h"

namespace setup {

// Runs the installer for `commandLine`, the text after the program's name, and returns the exit
// code (common::ExitCode).
int RunSetupProgram(ui::win32::Application& application, std::string_view commandLine);

}  // namespace setup
