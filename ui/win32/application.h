#pragma once
// The application object: one per program, made first in the program's entry. It sets up the
// process (DLL search, DPI awareness, COM for the user-interface thread as a single-threaded
// apartment: platform::ProcessBaseline), runs the main window's message loop, handles pending
// messages on request and reports errors that escape event handlers.

#include <exception>
#include <functional>
#include <string>

#include "platform/process_baseline.h"

namespace ui::win32 {

class FormWindow;

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Shows `mainWindow` and handles messages until it is destroyed. `afterShow`, when given, runs
  // once the window is shown, before the first message is handled.
  void Run(FormWindow& mainWindow, const std::function<void()>& afterShow = {});

  // Handles every pending message, then returns. After a quit request it returns at once and
  // Terminated() is set.
  static void ProcessMessages();
  static bool Terminated() noexcept;
  // Handles the pending paint messages (and messages sent by other threads), leaving input and
  // other posted messages waiting: a window stays drawn during a long run that the user must
  // not interrupt.
  static void ProcessPaintMessages();

  // The report of an error that escaped an event handler: a message box with its text.
  static void ReportError(const std::string& text) noexcept;
  // Reports the exception being handled; for catch blocks at callback boundaries.
  static void ReportCurrentException() noexcept;

  // The title of the error box.
  static void SetTitle(std::string title);

 private:
  platform::ProcessBaseline baseline_;
};

}  // namespace ui::win32
