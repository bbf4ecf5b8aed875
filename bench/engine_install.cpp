// engine_install DEST: installs the payload resources of this program into DEST with the
// installation engine, as the installer does, with a window stand-in that only processes its
// messages. No shortcuts, so that it writes what the floor program writes plus the manifests.
#include <windows.h>

#include <iostream>

#include "platform/process_baseline.h"
#include "setup/engine/installation_run.h"

namespace {

class MessagePumpView : public setup::InstallView {
 public:
  void ShowMessagePage(const std::optional<std::string>& text) override {
    std::cerr << "destination rejected: " << text.value_or("") << "\n";
  }
  void ShowProgressPage() override {}
  void ShowProgress(const common::ProgressStep&) override {}
  void RepaintProgressPage() override {}
  void ProcessPendingMessages() override {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  void ShowDirectoryError(const std::string& text) override { std::cerr << text << "\n"; }
  void ShowErrorBox(const std::string&, const std::string& message) override {
    std::cerr << message << "\n";
  }
  void ShowSuccessPage() override {}
};

}  // namespace

int main(int argc, char** argv) {
  const platform::ProcessBaseline baseline;
  if (argc != 2) {
    std::cerr << "usage: engine_install DEST\n";
    return 2;
  }
  MessagePumpView view;
  const setup::InstallResult result = setup::RunInstallation({.DestinationText = argv[1],
                                                              .Language = 0,
                                                              .StartMenuShortcuts = false,
                                                              .DesktopShortcuts = false,
                                                              .GroupName = "",
                                                              .Registration = {},
                                                              .CheckFreeSpace = false,
                                                              .Texts = {}},
                                                             setup::InstallSources::System(), view);
  return result.Outcome == setup::InstallOutcome::Completed ? 0 : 1;
}
