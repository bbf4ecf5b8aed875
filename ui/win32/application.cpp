/*
 * Runs the message loop of the user-interface thread and reports errors in a message box. The
 * title and the terminated flag live in one process-wide state, which lets the static methods work
 * without an Application object. The flag is set when Run's loop ends or when ProcessMessages
 * meets WM_QUIT.
 */
#include "ui/win32/application.h"

#include <windows.h>

#include "platform/errors.h"
#include "ui/win32/form_window.h"

namespace ui::win32 {
namespace {

struct ApplicationState {
  std::string title = "Error";
  bool terminated = false;
};

// Created at the first call, so the title is there for whichever method needs it first.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

Application::Application() = default;

Application::~Application() = default;

void Application::Run(FormWindow& mainWindow, const std::function<void()>& afterShow) {
  mainWindow.MakeMainWindow();
  mainWindow.Show();
  if (afterShow)
    afterShow();
  MSG message;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  State().terminated = true;
}

void Application::ProcessMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      State().terminated = true;
      // Kept for the message loop, which ends the program.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Application::ProcessPaintMessages() {
  MSG message;
  // Keyboard input is not fetched here, so there is nothing for TranslateMessage to do.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT))
    DispatchMessageA(&message);
}

bool Application::Terminated() noexcept {
  return State().terminated;
}

void Application::ReportError(const std::string& text) noexcept {
  MessageBoxA(GetActiveWindow(), text.c_str(), State().title.c_str(), MB_OK | MB_ICONERROR);
}

void Application::ReportCurrentException() noexcept {
  try {
    // Rethrowing recovers the exception's type for the handlers below. With no exception being
    // handled, a bare throw calls std::terminate.
    throw;
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("an unknown error occurred");
  }
}

void Application::SetTitle(std::string title) {
  State().title = std::move(title);
}

}  // namespace ui::win32
