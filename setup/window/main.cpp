// installPrj: the installer's entry. Takes no arguments and reads no command line.
#include <windows.h>

#include "setup/window/application_title.h"
#include "setup/window/form1.h"
#include "ui/win32/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    // First: the process baseline (DLL search, heap, error mode, DPI awareness, COM).
    ui::win32::Application application;
    ui::win32::Application::SetTitle(setup::kApplicationTitle);
    setup::TForm1 form(setup::WindowServices::System());
    application.Run(form.Window());
    return 0;
  } catch (...) {
    ui::win32::Application::ReportCurrentException();
    return 1;
  }
}
