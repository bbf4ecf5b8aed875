#pragma once
// A stand-in for the uninstaller's windows and clean-up script that records the steps the run
// asks for: the windows, the gauge's progress and the script's writing.

#include <string>
#include <vector>

#include "platform/errors.h"
#include "uninstall/uninstaller_run.h"

namespace test_support {

class RecordingRemovalView : public uninstall::UninstallerSteps {
 public:
  void ShowManifestsMissing() override { events.push_back("manifests missing"); }
  void ShowProgressWindow(int gaugeMaximum) override {
    maximum = gaugeMaximum;
    events.push_back("progress window " + std::to_string(gaugeMaximum));
  }
  // The percentage the gauge writes after each repaint.
  void ShowProgress(int position) override {
    events.push_back("repaint " + std::to_string(position * 100 / maximum) + "%");
  }
  void SetProgressPosition(int position) override {
    events.push_back("position " + std::to_string(position));
  }
  // As the real script's writing does when the temporary folder takes no script.
  void WriteCleanupScript() override {
    if (scriptCannotBeWritten)
      throw platform::SystemError("cannot write the script", 5);
    events.push_back("script written");
  }
  void CloseProgressWindow() override { events.push_back("progress window closed"); }
  void ShowFinishedWindow() override { events.push_back("finished window"); }
  void StartCleanupScript() override { scriptStarted = true; }

  std::vector<std::string> events;
  int maximum = 0;
  bool scriptCannotBeWritten = false;
  bool scriptStarted = false;
};

}  // namespace test_support
