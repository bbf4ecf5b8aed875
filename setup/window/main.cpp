// installPrj: the installer's entry. Without switches it shows the installer window; the
// switches (/S, /P, /D=, /LOG=, /?) run it unattended. The exit code tells how it ended.
#include <windows.h>

#include "common/run/exit_codes.h"
#include "setup/window/application_title.h"
#include "setup/window/setup_program.h"
#include "ui/win32/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  try {
    // First: the process baseline (DLL search, heap, error mode, DPI awareness, COM).
    ui::win32::Application application;
    ui::win32::Application::SetTitle(setup::kApplicationTitle);
    return setup::RunSetupProgram(application, commandLine != nullptr ? commandLine : "");
  } catch (...) {
    ui::win32::Application::ReportCurrentException();
    return common::ToInt(common::ExitCode::Failed);
  }
}
