#pragma once
// A stand-in for the uninstaller's windows and clean-up script that records the steps the run
// asks for: the confirmation, the windows, the gauge's progress, the script's writing and the
// error reports; and a log that keeps its lines.

#include <string>
#include <string_view>
#include <vector>

#include "common/run/run_log.h"
#include "platform/errors.h"
#include "uninstall/uninstaller_run.h"

namespace test_support {

class RecordingRemovalView : public uninstall::UninstallerSteps {
 public:
  bool ConfirmRemoval() override {
    events.push_back(confirms ? "confirmed" : "declined");
    return confirms;
  }
  void ShowManifestsMissing(const std::string& text) override {
    events.push_back("manifests missing");
    missingText = text;
  }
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
  std::string WriteCleanupScript() override {
    if (scriptCannotBeWritten)
      throw platform::SystemError("cannot write the script", 5);
    events.push_back("script written");
    return "C:\\temp\\unInstall-1\\script.bat";
  }
  void CloseProgressWindow() override { events.push_back("progress window closed"); }
  void ShowFinishedWindow() override { events.push_back("finished window"); }
  void StartCleanupScript() override { scriptStarted = true; }
  void ReportError(const std::string& text) override { events.push_back("error box: " + text); }

  std::vector<std::string> events;
  std::string missingText;
  int maximum = 0;
  bool confirms = true;
  bool scriptCannotBeWritten = false;
  bool scriptStarted = false;
};

class RecordingLog : public common::RunLog {
 public:
  void Line(std::string_view line) override { lines.emplace_back(line); }
  bool Has(std::string_view line) const {
    for (const auto& kept : lines)
      if (kept == line)
        return true;
    return false;
  }

  std::vector<std::string> lines;
};

}  // namespace test_support
