// The first page: the licence gate, the licence link and the ways on (custom page, quick
// installation).
#include "common/texts/localized_texts.h"
#include "setup/window/form1.h"

namespace setup {

void TForm1::ckReadmeClick() {
  const bool agreed = first_.ckReadme->Checked();
  first_.lbSelf->SetEnabled(agreed);
  ImageButton* const quick[] = {first_.ImgBtn_Quick_en, first_.ImgBtn_Quick_gb,
                                first_.ImgBtn_Quick_big5};
  if (currentLanguage_ < common::kEnglish || currentLanguage_ > common::kTraditionalChinese) {
    // No language was applied and every quick button still shows: none may install unagreed.
    for (ImageButton* button : quick)
      button->SetEnabled(agreed);
    return;
  }
  ImageButton* const current = quick[currentLanguage_];
  current->SetEnabled(agreed);
  // Cleared, the English button stays in view, faded; the Chinese ones disappear.
  current->SetVisible(agreed || currentLanguage_ == common::kEnglish);
  for (ImageButton* button : quick)
    if (button != current)
      button->SetVisible(false);
}

void TForm1::sbReadmeClick() {
  if (!readmeAvailable_)
    return;
  // The viewer runs as the desktop's user: started by this elevated program, it would run as
  // administrator, and its File > Open dialog would hand the keyboard an administrator's shell.
  // Nothing is reported when no program opens text files.
  if (services_.OpenAsDesktopUser(readmePath_) == platform::DesktopOpen::Asked) {
    if (log_ != nullptr)
      log_->Line("licence opened through the desktop's shell: " + readmePath_);
    return;
  }
  // Without a shell of the session (a system without Explorer) only our own rights are left.
  if (log_ != nullptr)
    log_->Line("licence opened with the installer's rights, no desktop shell answers: " +
               readmePath_);
  (void)services_.ShellOpen(window_.Handle(), readmePath_, platform::ShellVerb::Open);
}

void TForm1::sbSelfClick() {
  first_.Panel1->SetVisible(false);
  custom_.Panel2->SetVisible(true);
  progress_.Panel3->SetVisible(false);
  success_.Panel4->SetVisible(false);
}

void TForm1::sbQuickClick() {
  bDoItClick();
}

}  // namespace setup
