#pragma once
// What the installation run asks of the window. The window owns the pages and their controls;
// the run only says what to show.

#include <optional>
#include <string>

#include "common/run/progress.h"

namespace setup {

class InstallView {
 public:
  virtual ~InstallView() = default;

  // Shows the message page. `text` goes into its label; nothing leaves the label as it was.
  virtual void ShowMessagePage(const std::optional<std::string>& text) = 0;
  // Shows the progress page, its bar centred on it.
  virtual void ShowProgressPage() = 0;
  // Sets the bar's width and the percentage label, and repaints the progress page, at once or
  // with the window's next messages. Called once per installed file, thousands of times for a
  // large package: most calls repeat the last width and label, and an implementation should
  // redraw only what changed, and not more often than the eye can follow.
  virtual void ShowProgress(const common::ProgressStep& step) = 0;
  // Repaints the progress page.
  virtual void RepaintProgressPage() = 0;
  // Lets the window process the messages waiting for it, then returns. Called once per file; a
  // window may look at its queue less often, as long as it stays responsive.
  virtual void ProcessPendingMessages() = 0;
  // A plain message box captioned with the application's title: a directory of the installation
  // could not be created.
  virtual void ShowDirectoryError(const std::string& text) = 0;
  // A message box with the error icon: an error stopped the run.
  virtual void ShowErrorBox(const std::string& caption, const std::string& message) = 0;
  // Shows the success page.
  virtual void ShowSuccessPage() = 0;
  // Asks whether the installed version may be removed for this one; `question` is the text of
  // the request's language. A view that asks no one (the unattended runs) answers yes.
  virtual bool ConfirmReplace(const std::string& /*question*/) { return true; }
};

}  // namespace setup
