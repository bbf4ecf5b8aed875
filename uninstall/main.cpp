// unInstall.exe [/S] [/LOG=FILE] [/?]: asks for confirmation, removes what the manifests beside it
// list while a progress window counts down, deletes the product's installed-apps entry, shows the
// finished window, and leaves the clean-up script to delete its own file and the installation
// directory once it has ended. /S does the same without a window or a message box, /LOG= writes
// what it did to FILE. The exit code says how it ended (common/run/exit_codes.h).

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/run/command_line.h"
#include "common/run/exit_codes.h"
#include "common/run/run_log_lines.h"
#include "platform/elevation.h"
#include "platform/errors.h"
#include "platform/log_file.h"
#include "ui/win32/application.h"
#include "uninstall/silent_uninstaller_steps.h"
#include "uninstall/uninstaller_run.h"
#include "uninstall/uninstaller_state.h"
#include "uninstall/window_uninstaller_steps.h"

namespace {

using common::ExitCode;
using ui::win32::Application;

int RunUninstaller(const common::CommandLineParse& parse, std::string_view commandLine) {
  uninstall::UninstallerFolders folders = uninstall::SystemUninstallerFolders();
  const uninstall::UninstallerState state = uninstall::ReadUninstallerState(folders.InstallDir);
  const uninstall::UninstallTarget target{.Folders = std::move(folders),
                                          .RegistrationId = state.RegistrationId};
  Application::SetTitle(state.Texts.Title);
  const std::string usage = common::UsageText(common::kUninstallerSwitches);
  if (!parse.Line) {
    if (!parse.SilentSeen)
      Application::ReportError(parse.Error + "\r\n\r\n" + usage);
    return common::ToInt(ExitCode::BadCommandLine);
  }
  const common::CommandLine& line = *parse.Line;
  if (line.Help) {
    if (!line.Silent)
      MessageBoxA(nullptr, usage.c_str(), state.Texts.Title.c_str(), MB_OK | MB_ICONINFORMATION);
    return common::ToInt(ExitCode::Success);
  }

  std::optional<platform::LogFile> logFile;
  if (line.LogPath) {
    try {
      logFile.emplace(*line.LogPath);
    } catch (const platform::SystemError& error) {
      // A log asked for and not written is a command line that cannot be carried out.
      if (!line.Silent)
        Application::ReportError(error.what());
      return common::ToInt(ExitCode::BadCommandLine);
    }
  }
  common::NoRunLog noLog;
  common::RunLog& log = logFile ? static_cast<common::RunLog&>(*logFile) : noLog;
  log.Line(common::RunStartLine({.Program = "unInstall.exe",
                                 .Version = UNINSTALL_VERSION,
                                 .CommandLine = commandLine,
                                 .AnsiCodePage = GetACP(),
                                 .Language = state.Language,
                                 .Elevated = platform::ProcessIsElevated()}));
  if (line.Silent) {
    uninstall::SilentUninstallerSteps steps(target.Folders);
    return common::ToInt(uninstall::RunUninstaller(target, steps, log));
  }
  uninstall::WindowUninstallerSteps steps(state, target.Folders);
  return common::ToInt(uninstall::RunUninstaller(target, steps, log));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  bool silent = false;
  try {
    // The process baseline first: DLL search, heap, error mode, DPI awareness, COM.
    Application application;
    const std::string_view text = commandLine != nullptr ? commandLine : "";
    const common::CommandLineParse parse =
        common::ParseCommandLine(text, common::kUninstallerSwitches);
    silent = parse.SilentSeen;
    return RunUninstaller(parse, text);
  } catch (...) {
    // The platform's report of an error that stopped the run before the removal's own report
    // could; nothing after it was removed. A silent run shows nothing.
    if (!silent)
      Application::ReportCurrentException();
    return common::ToInt(ExitCode::Failed);
  }
}
