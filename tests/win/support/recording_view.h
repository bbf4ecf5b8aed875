/*
 * Stands in for the installer's window and keeps what it is asked in memory. Calls add a line of
 * text to one shared list, so a test can check their order across pages, progress and errors.
 * Progress steps and error texts are also kept whole in lists of their own.
 */
#pragma once
// A window stand-in that records what the installation run asks of it.

#include <string>
#include <vector>

#include "setup/engine/install_view.h"

namespace test_support {

class RecordingView : public setup::InstallView {
 public:
  void ShowMessagePage(const std::optional<std::string>& text) override {
    // A missing text is written differently from an empty one, which leaves nothing after the
    // colon.
    events.push_back("message page: " + text.value_or("(label unchanged)"));
  }
  void ShowProgressPage() override { events.push_back("progress page"); }
  void ShowProgress(const common::ProgressStep& step) override {
    steps.push_back(step);
    events.push_back("progress " + std::to_string(step.BarWidth) + " " + step.Label);
  }
  void RepaintProgressPage() override { events.push_back("repaint"); }
  // Only counted, so the number of passes does not disturb the order of events a test compares.
  void ProcessPendingMessages() override { ++messagePasses; }
  void ShowDirectoryError(const std::string& text) override {
    events.push_back("directory error: " + text);
  }
  void ShowErrorBox(const std::string& caption, const std::string& message) override {
    errorCaptions.push_back(caption);
    errorMessages.push_back(message);
    events.push_back("error box: " + caption);
  }
  void ShowSuccessPage() override { events.push_back("success page"); }
  bool ConfirmReplace(const std::string& question) override {
    events.push_back("replace? " + question);
    // Set by the test before the run; left alone, it agrees to the replacement.
    return replaceAnswer;
  }

  std::vector<std::string> events;
  std::vector<common::ProgressStep> steps;
  std::vector<std::string> errorCaptions;
  std::vector<std::string> errorMessages;
  int messagePasses = 0;
  bool replaceAnswer = true;  // the answer to the update's question
};

}  // namespace test_support
