#include "uninstall/window_uninstaller_steps.h"

#include <windows.h>

#include "common/texts/localized_texts.h"
#include "uninstall/cleanup_script_file.h"
#include "uninstall/finished_window.h"

namespace uninstall {

WindowUninstallerSteps::WindowUninstallerSteps(const UninstallerState& state,
                                               const UninstallerFolders& folders)
    : state_(state), folders_(folders) {}

WindowUninstallerSteps::~WindowUninstallerSteps() = default;

void WindowUninstallerSteps::ShowManifestsMissing() {
  // One Simplified Chinese text whatever the language.
  const std::string text(
      *common::LocalizedText(common::TextId::ManifestsMissing, common::kSimplifiedChinese));
  const std::string caption(
      *common::LocalizedText(common::TextId::ErrorCaption, common::kSimplifiedChinese));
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

void WindowUninstallerSteps::WriteCleanupScript() {
  scriptPath_ = uninstall::WriteCleanupScript(folders_);
}

void WindowUninstallerSteps::CloseProgressWindow() {
  progress_.reset();
}

void WindowUninstallerSteps::ShowFinishedWindow() {
  ShowFinished(state_);
}

void WindowUninstallerSteps::StartCleanupScript() {
  // The script outlives us; its handle is closed here, which does not stop it.
  (void)uninstall::StartCleanupScript(scriptPath_);
}

}  // namespace uninstall
