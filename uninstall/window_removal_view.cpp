/*
 * Shows the removal's windows from one shared state, with progress_ holding the progress window
 * between ShowProgressWindow and CloseProgressWindow.
 */
#include "uninstall/window_removal_view.h"

#include <windows.h>

#include "common/texts/localized_texts.h"
#include "uninstall/finished_window.h"

namespace uninstall {

// Only a reference is kept, so the state must outlive this view.
WindowRemovalView::WindowRemovalView(const UninstallerState& state) : state_(state) {}

WindowRemovalView::~WindowRemovalView() = default;

void WindowRemovalView::ShowManifestsMissing() {
  // One Simplified Chinese text whatever the language.
  const std::string text(
      *common::LocalizedText(common::TextId::ManifestsMissing, common::kSimplifiedChinese));
  const std::string caption(
      *common::LocalizedText(common::TextId::ErrorCaption, common::kSimplifiedChinese));
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void WindowRemovalView::ShowProgressWindow(int maximum) {
  progress_ = std::make_unique<ProgressWindow>(state_, maximum);
}

void WindowRemovalView::ShowProgress(int position) {
  // Needs an earlier ShowProgressWindow, because progress_ is null before it and again after
  // CloseProgressWindow.
  progress_->ShowPosition(position);
}

void WindowRemovalView::SetProgressPosition(int position) {
  progress_->SetPosition(position);
}

void WindowRemovalView::CloseProgressWindow() {
  // Resetting an empty pointer does nothing, so a second call does no harm.
  progress_.reset();
}

void WindowRemovalView::ShowFinishedWindow() {
  ShowFinished(state_);
}

}  // namespace uninstall
