// unInstall.exe: asks for confirmation, removes what the manifests beside it list while a
// progress window counts down, shows the finished window, and leaves the clean-up script to
// delete its own file and the installation directory once it has ended.

#include <windows.h>

#include "ui/win32/application.h"
#include "uninstall/confirm_window.h"
#include "uninstall/uninstaller_run.h"
#include "uninstall/window_uninstaller_steps.h"

namespace {

int RunUninstaller() {
  const uninstall::UninstallerFolders folders = uninstall::SystemUninstallerFolders();
  const uninstall::UninstallerState state = uninstall::ReadUninstallerState(folders.InstallDir);
  ui::win32::Application::SetTitle(state.Texts.Title);
  if (!uninstall::ConfirmRemoval(state))
    return 0;
  uninstall::WindowUninstallerSteps steps(state, folders);
  (void)uninstall::RunConfirmedRemoval(folders, steps);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    // The process baseline first: DLL search, heap, error mode, DPI awareness, COM.
    ui::win32::Application application;
    return RunUninstaller();
  } catch (...) {
    // The platform's report of an error that stopped the run; nothing after it was removed.
    ui::win32::Application::ReportCurrentException();
    return 1;
  }
}
