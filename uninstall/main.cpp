// unInstall.exe: asks for confirmation, removes what the manifests beside it list while a
// progress window counts down, shows the finished window, and leaves the clean-up script to
// delete its own file and the installation directory once it has ended.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "ui/win32/application.h"
#include "uninstall/cleanup_script_file.h"
#include "uninstall/confirm_window.h"
#include "uninstall/remove_installation.h"
#include "uninstall/window_removal_view.h"

namespace {

int RunUninstaller() {
  const uninstall::UninstallerFolders folders = uninstall::SystemUninstallerFolders();
  const uninstall::UninstallerState state = uninstall::ReadUninstallerState(folders.InstallDir);
  ui::win32::Application::SetTitle(state.Texts.Title);
  if (!uninstall::ConfirmRemoval(state))
    return 0;
  uninstall::WindowRemovalView windows(state);
  std::optional<uninstall::InstallationManifests> manifests =
      uninstall::ReadInstallationManifests(folders.InstallDir);
  if (!manifests) {
    windows.ShowManifestsMissing();
    return 0;
  }
  windows.ShowProgressWindow(manifests->RemovalSteps());
  // Written before anything is removed: without the script the uninstaller's file and the
  // installation directory would stay behind a finished window that says all went well, so a
  // failure to write it stops the run here, everything in place.
  const std::string script = uninstall::WriteCleanupScript(folders);
  uninstall::RemoveInstallation(std::move(*manifests), folders, windows);
  windows.CloseProgressWindow();
  windows.ShowFinishedWindow();
  // The script outlives us; its handle is closed here, which does not stop it.
  (void)uninstall::StartCleanupScript(script);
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
