#pragma once
// A window stand-in that records what the removal run reports to the progress window, and the
// windows the uninstaller shows around the run, as WindowRemovalView does.

#include <string>
#include <vector>

#include "uninstall/removal_view.h"

namespace test_support {

class RecordingRemovalView : public uninstall::RemovalView {
 public:
  void ShowManifestsMissing() { events.push_back("manifests missing"); }
  void ShowProgressWindow(int gaugeMaximum) {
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
  void CloseProgressWindow() { events.push_back("progress window closed"); }
  void ShowFinishedWindow() { events.push_back("finished window"); }

  std::vector<std::string> events;
  int maximum = 0;
};

}  // namespace test_support
