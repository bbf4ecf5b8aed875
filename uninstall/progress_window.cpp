#include "uninstall/progress_window.h"

#include <windows.h>

#include "common/texts/localized_texts.h"
#include "ui/gauge.h"
#include "ui/win32/application.h"
#include "ui/win32/frame_clock.h"
#include "uninstall/artwork.h"
#include "uninstall/finished_window.h"
#include "uninstall/uninstaller_window.h"

namespace uninstall {

class ProgressWindow {
 public:
  ProgressWindow(const UninstallerState& state, int maximum)
      : form_({.ClientSize = {429, 236},
               .Background = kProgressBackground,
               .TitleBounds = {39, 10, 338, 20},
               .CloseBounds = {389, 9, 24, 20}},
              state.Texts.Title) {
    // The close picture does nothing: the run cannot be interrupted.
    form_.AddLabel({40, 75, 178, 20}, state.Texts.Working, ui::kWindowText);
    gauge_ = &form_.Page().Add<ui::Gauge>();  // Gauge1
    gauge_->SetBounds({36, 128, 352, 25});
    gauge_->SetMaxValue(maximum);
    gauge_->SetPosition(maximum);
    // At P pixels per inch the window is 429 x P / 96 by 236 x P / 96.
    form_.ScaleToScreen();
    form_.Window().Show();
  }

  // Moved per file; painted at most once a frame. A position not painted now stays invalid and
  // is painted with the next frame.
  void ShowPosition(int position) {
    gauge_->SetPosition(position);
    if (!frames_.Due())
      return;
    form_.Window().Repaint();
    ui::win32::Application::ProcessPaintMessages();
  }
  void SetPosition(int position) { gauge_->SetPosition(position); }

 private:
  UninstallerWindow form_;
  ui::Gauge* gauge_ = nullptr;
  ui::win32::FrameClock frames_;
};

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
  progress_->ShowPosition(position);
}

void WindowRemovalView::SetProgressPosition(int position) {
  progress_->SetPosition(position);
}

void WindowRemovalView::CloseProgressWindow() {
  progress_.reset();
}

void WindowRemovalView::ShowFinishedWindow() {
  ShowFinished(state_);
}

}  // namespace uninstall
