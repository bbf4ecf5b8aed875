/*
 * Carries out the run's steps with real windows, while the script steps come from the base class.
 * The confirmation, progress and finished windows all draw on the same state, and progress_ is the
 * only window kept between calls.
 */
#include "uninstall/window_uninstaller_steps.h"

#include <windows.h>

#include "common/texts/localized_texts.h"
#include "ui/win32/application.h"
#include "uninstall/confirm_window.h"
#include "uninstall/finished_window.h"

namespace uninstall {

// The folders go to the base class; the state is held by reference and must outlive this object.
WindowUninstallerSteps::WindowUninstallerSteps(const UninstallerState& state,
                                               const UninstallerFolders& folders)
    : CleanupScriptSteps(folders), state_(state) {}

WindowUninstallerSteps::~WindowUninstallerSteps() = default;

bool WindowUninstallerSteps::ConfirmRemoval() {
  // The namespace is spelled out because the plain name would find this member, which takes no
  // argument.
  return uninstall::ConfirmRemoval(state_);
}

void WindowUninstallerSteps::ShowManifestsMissing(const std::string& text) {
  // The caption in Simplified Chinese too, as the text.
  const std::string caption(
      *common::LocalizedText(common::TextId::ErrorCaption, common::kSimplifiedChinese));
  // The call returns only once the user closes the box, so the run waits here.
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void WindowUninstallerSteps::ShowProgressWindow(int maximum) {
  progress_ = std::make_unique<ProgressWindow>(state_, maximum);
}

void WindowUninstallerSteps::ShowProgress(int position) {
  progress_->ShowPosition(position);
}

void WindowUninstallerSteps::SetProgressPosition(int position) {
  progress_->SetPosition(position);
}

void WindowUninstallerSteps::CloseProgressWindow() {
  // Also reached after an error that came before the window was made, where the reset does
  // nothing.
  progress_.reset();
}

void WindowUninstallerSteps::ShowFinishedWindow() {
  ShowFinished(state_);
}

void WindowUninstallerSteps::ReportError(const std::string& text) {
  ui::win32::Application::ReportError(text);
}

}  // namespace uninstall
