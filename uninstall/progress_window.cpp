#include "uninstall/progress_window.h"

#include "ui/win32/application.h"
#include "uninstall/artwork.h"

namespace uninstall {

ProgressWindow::ProgressWindow(const UninstallerState& state, int maximum)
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

void ProgressWindow::ShowPosition(int position) {
  gauge_->SetPosition(position);
  if (!frames_.Due())
    return;
  form_.Window().Repaint();
  ui::win32::Application::ProcessPaintMessages();
}

void ProgressWindow::SetPosition(int position) {
  gauge_->SetPosition(position);
}

}  // namespace uninstall
