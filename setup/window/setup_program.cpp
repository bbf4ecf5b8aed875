/*
 * Takes a command line through to an exit code. The order is fixed: switches, log, the installer's
 * own records, the product's lock, the folder of an installed version, then the run. A silent run
 * drives the engine through a view that does nothing; passive and interactive runs go through
 * TForm1 and the application's message loop. Once the log is chosen, each return goes through
 * Finish, so the exit code is logged as well as returned.
 */
#include "setup/window/setup_program.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/run/command_line.h"
#include "common/run/exit_codes.h"
#include "common/run/instance_name.h"
#include "common/run/run_log_lines.h"
#include "common/texts/window_texts.h"
#include "platform/elevation.h"
#include "platform/errors.h"
#include "platform/instance_lock.h"
#include "platform/log_file.h"
#include "platform/process_facts.h"
#include "setup/engine/exit_code.h"
#include "setup/engine/installed_version.h"
#include "setup/window/application_title.h"
#include "setup/window/form1.h"
#include "setup/window/installer_records.h"
#include "setup/window/window_services.h"

namespace setup {
namespace {

// The box has no owner because it is used before the form exists; MB_TOPMOST keeps it from opening
// behind other windows.
void Box(const std::string& text, UINT flags) {
  MessageBoxA(nullptr, text.c_str(), kApplicationTitle, flags | MB_TOPMOST);
}

// The silent run's view: no window, no box. The run writes what happened to the log.
class SilentView final : public InstallView {
 public:
  void ShowMessagePage(const std::optional<std::string>&) override {}
  void ShowProgressPage() override {}
  void ShowProgress(const common::ProgressStep&) override {}
  void RepaintProgressPage() override {}
  void ProcessPendingMessages() override {}
  // A box here would wait for a click that nobody makes in a silent run.
  void ShowDirectoryError(const std::string&) override {}
  void ShowErrorBox(const std::string&, const std::string&) override {}
  void ShowSuccessPage() override {}
};

// The code is an argument, so a run passed in place has written its own lines before this one.
int Finish(common::RunLog& log, common::ExitCode code) {
  log.Line(common::ExitCodeLine(code));
  return common::ToInt(code);
}

// Express installation as the configuration record offers it: the default directory or the one
// of /D=, shortcuts as the record pre-selects them.
common::ExitCode RunSilent(const common::SetupConfig& config, const common::ExtraRecord& extras,
                           const common::CommandLine& line, const std::string& defaultDir,
                           const InstallSources& sources, common::RunLog& log) {
  // /D= wins over defaultDir, which the caller has already set to an installed version's folder if
  // it found one. A flag other than 1 means no shortcuts.
  const InstallRequest request{.DestinationText = line.Destination.value_or(defaultDir),
                               .Language = config.Language,
                               .StartMenuShortcuts = config.StartMenuFlag == 1,
                               .DesktopShortcuts = config.DesktopFlag == 1,
                               .GroupName = config.GroupName,
                               .Registration = extras.Registration,
                               .CheckFreeSpace = true,
                               .Texts = common::WindowTexts(extras.Texts)};
  SilentView view;
  return ExitCodeOf(RunInstallation(request, sources, view, log));
}

std::string StartLine(std::string_view commandLine, int language) {
  const std::string version = platform::ModuleVersion();
  return common::RunStartLine({.Program = "setup",
                               .Version = version,
                               .CommandLine = commandLine,
                               .AnsiCodePage = platform::AnsiCodePage(),
                               .Language = language,
                               .Elevated = platform::ProcessIsElevated()});
}

}  // namespace

int RunSetupProgram(ui::win32::Application& application, std::string_view commandLine) {
  const common::CommandLineParse parse =
      common::ParseCommandLine(commandLine, common::kInstallerSwitches);
  if (!parse.Line) {
    // A refused line leaves no parsed Line to ask, so SilentSeen alone tells whether a box may
    // show.
    if (!parse.SilentSeen)
      Box(parse.Error + "\r\n\r\n" + common::UsageText(common::kInstallerSwitches), MB_ICONERROR);
    return common::ToInt(common::ExitCode::BadCommandLine);
  }
  const common::CommandLine& line = *parse.Line;
  if (line.Help) {
    if (!line.Silent)
      Box(common::UsageText(common::kInstallerSwitches), MB_ICONINFORMATION);
    return common::ToInt(common::ExitCode::Success);
  }
  common::NoRunLog noLog;
  std::optional<platform::LogFile> logFile;
  if (line.LogPath) {
    try {
      logFile.emplace(*line.LogPath);
    } catch (const platform::SystemError& error) {
      // A log that cannot be opened ends the program before anything is installed. Only /S
      // suppresses this box.
      if (!line.Silent)
        Box(error.what(), MB_ICONERROR);
      return common::ToInt(common::ExitCode::BadCommandLine);
    }
  }
  // Without the cast the two arms would be different derived classes with no common type. Both
  // objects outlive every use of the reference.
  common::RunLog& log = logFile ? static_cast<common::RunLog&>(*logFile) : noLog;

  WindowServices services = WindowServices::System();
  // Declared outside the try because the catch logs config.Language: the default value if the
  // configuration failed, the record's own if only the extras did.
  common::SetupConfig config;
  common::ExtraRecord extras;
  try {
    config = ReadInstallerConfig(services.FindResource);
    extras = ReadInstallerExtras(services.FindResource);
  } catch (const StartupError& error) {
    log.Line(StartLine(commandLine, config.Language));
    log.Line(std::string("error: ") + error.what());
    if (!line.Unattended())
      Box(error.what(), MB_ICONERROR);
    return Finish(log, common::ExitCode::DamagedInstaller);
  }
  log.Line(StartLine(commandLine, config.Language));
  // Silent is tested before passive, as in the choice of run below.
  log.Line(line.Silent    ? "silent installation"
           : line.Passive ? "passive installation"
                          : "interactive installation");

  // One installation of the product at a time, whichever file it was started from.
  const std::string productKey = extras.Registration ? extras.Registration->Id : config.DefaultDir;
  // Lives until the function returns, so the lock spans the whole run. Without a registration,
  // installers with the same default directory share a key.
  const platform::InstanceLock lock(common::InstallMutexName(productKey));
  if (!lock.Held()) {
    const auto text = common::WindowTexts(extras.Texts)
                          .Text(common::TextRole::AnotherInstallRunning, config.Language);
    log.Line("another installation of this product is running");
    if (!line.Unattended() && text)
      Box(*text, MB_ICONWARNING);
    return Finish(log, common::ExitCode::AnotherInstallRunning);
  }

  // An update goes into the installed version's folder unless another is chosen.
  std::optional<std::string> installedDir;
  if (extras.Registration) {
    common::NoRunLog quiet;  // the run logs what it finds
    if (const auto installed =
            FindInstalledVersion(extras.Registration->Id, services.Install.ReadEntry, quiet))
      installedDir = installed->InstallDir;
  }
  if (line.Silent) {
    return Finish(log, RunSilent(config, extras, line, installedDir.value_or(config.DefaultDir),
                                 services.Install, log));
  }

  // The services are moved away here, so the version lookup and the silent run must come before
  // this line.
  TForm1 form(std::move(services));
  if (installedDir)
    form.SetDefaultDestination(*installedDir);
  form.SetRunLog(log);
  form.SetRegistration(extras.Registration);
  form.SetBranding(extras.Brand);
  form.SetTexts(extras.Texts);
  if (line.Passive) {
    // Sets the unattended state and the progress page before the message loop; RunPassive then
    // installs and closes the window itself.
    form.PreparePassive();
    application.Run(form.Window(), [&form, &line] { form.RunPassive(line.Destination); });
  } else {
    if (line.Destination)
      form.SetDestinationText(*line.Destination);
    application.Run(form.Window());
  }
  // Each run overwrites the last result, so after several interactive attempts the final one
  // decides the exit code.
  return Finish(log, ExitCodeOf(form.LastRun()));
}

}  // namespace setup
