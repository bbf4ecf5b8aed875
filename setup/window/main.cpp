// installPrj: the installer's entry. Takes no arguments and reads no command line.
#include <windows.h>

#include <optional>

#include "setup/engine/failure_kind.h"
#include "setup/window/application_title.h"
#include "setup/window/form1.h"
#include "ui/win32/application.h"

namespace {

// The exit code once the window is closed, from the failure kind of the last installation run
// (nothing when no run was made). The mapping of kinds to exit codes goes here; until then every
// ending exits with 0.
int ExitCodeAfter(std::optional<setup::FailureKind> /*lastRunFailure*/) {
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    // First: the process baseline (DLL search, heap, error mode, DPI awareness, COM).
    ui::win32::Application application;
    ui::win32::Application::SetTitle(setup::kApplicationTitle);
    setup::TForm1 form(setup::WindowServices::System());
    application.Run(form.Window());
    return ExitCodeAfter(form.LastRunFailure());
  } catch (...) {
    ui::win32::Application::ReportCurrentException();
    return 1;
  }
}
