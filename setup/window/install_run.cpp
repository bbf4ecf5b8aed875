// The install buttons and the window's side of the installation run: the progress, message and
// success pages and the run's message boxes, all owned by this window.
#include <windows.h>

#include "common/run/progress.h"
#include "setup/engine/installation_run.h"
#include "setup/window/application_title.h"
#include "setup/window/form1.h"
#include "ui/win32/application.h"

namespace setup {

void TForm1::bDoItClick() {
  Install({.DestinationText = custom_.eOutDir->Text(),
           .Language = currentLanguage_,
           .StartMenuShortcuts = custom_.ckMenu->Checked(),
           .DesktopShortcuts = custom_.ckShortCut->Checked(),
           .GroupName = groupName_,
           .Registration = registration_,
           .CheckFreeSpace = false,
           .Texts = texts_});
}

void TForm1::PreparePassive() {
  unattended_ = true;
  ShowProgressPage();
}

void TForm1::RunPassive(const std::optional<std::string>& destination) {
  Install({.DestinationText = destination.value_or(destDir_),
           .Language = currentLanguage_,
           .StartMenuShortcuts = custom_.ckMenu->Checked(),
           .DesktopShortcuts = custom_.ckShortCut->Checked(),
           .GroupName = groupName_,
           .Registration = registration_,
           .CheckFreeSpace = true,
           .Texts = texts_});
}

void TForm1::Install(const InstallRequest& request) {
  // The run processes the window's messages after each file: a second click or a queued key
  // must not start a run inside the running one.
  if (running_)
    return;
  running_ = true;
  common::NoRunLog noLog;
  const InstallResult result =
      RunInstallation(request, services_.Install, *this, log_ ? *log_ : noLog);
  destDir_ = result.DestDir;
  lastRun_ = result;
  if (result.Outcome == InstallOutcome::Completed) {
    launchPath_ = result.LaunchPath;
    installed_ = true;
  }
  running_ = false;
  if (closeRequested_ || unattended_)
    window_.Close();
}

void TForm1::ShowMessagePage(const std::optional<std::string>& text) {
  if (unattended_)
    return;  // the window closes after the run; the log holds the text
  if (text)
    message_.Label_msg->SetCaption(*text);
  ShowPage(*message_.Panel_msg);
}

void TForm1::ShowProgressPage() {
  const ui::Rect bar = progress_.ImgBtn_gauge->Bounds();
  // The bar's full width is its picture's pixels, whatever the resolution.
  progress_.ImgBtn_gauge->SetBounds(
      {(progress_.Panel3->Width() - common::kFullBarWidth) / 2, bar.Top, 0, bar.Height});
  ShowPage(*progress_.Panel3);
}

// The run reports every file. The bar and its label take the newest step once a frame, as it is
// painted, and before anything else shows: each change of either asks the window system for a
// repaint, and under Wine each ask is a round trip.
void TForm1::ShowProgress(const common::ProgressStep& step) {
  pendingStep_ = step;
  if (paintClock_.Due()) {
    ApplyPendingStep();
    window_.Repaint();
  }
}

void TForm1::ApplyPendingStep() {
  if (!pendingStep_)
    return;
  progress_.ImgBtn_gauge->SetWidth(pendingStep_->BarWidth);
  progress_.lbGauge->SetCaption(pendingStep_->Label);
  pendingStep_.reset();
}

void TForm1::RepaintProgressPage() {
  ApplyPendingStep();
  window_.Repaint();
}

void TForm1::ProcessPendingMessages() {
  if (messageClock_.Due()) {
    ApplyPendingStep();
    ui::win32::Application::ProcessMessages();
  }
}

void TForm1::ShowDirectoryError(const std::string& text) {
  ApplyPendingStep();
  if (unattended_)
    return;
  OwnedMessageBox(text, kApplicationTitle, MB_OK);
}

void TForm1::ShowErrorBox(const std::string& caption, const std::string& message) {
  ApplyPendingStep();
  if (unattended_)
    return;
  OwnedMessageBox(message, caption, MB_OK | MB_ICONERROR);
}

// The update's question in a Yes/No box: "Yes" goes on with the run, "No" leaves the window on
// the page it was on, with nothing removed.
bool TForm1::ConfirmReplace(const std::string& question) {
  if (unattended_)
    return true;
  return OwnedMessageBox(question, kApplicationTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TForm1::ShowSuccessPage() {
  ApplyPendingStep();
  ShowPage(*success_.Panel4);
}

}  // namespace setup
