#pragma once
// A window stand-in that records what the removal run asks of it.

#include <string>
#include <vector>

#include "uninstall/removal_view.h"

namespace test_support {

class RecordingRemovalView : public uninstall::RemovalView {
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
  void CloseProgressWindow() override { events.push_back("progress window closed"); }
  void ShowFinishedWindow() override { events.push_back("finished window"); }

  std::vector<std::string> events;
  int maximum = 0;
};

}  // namespace test_support
