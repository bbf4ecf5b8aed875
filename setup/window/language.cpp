// ApplyLanguage: puts the window into CurrentLanguage (texts, the place of lbDisk, and the image
// buttons whose pictures carry that language's words); ApplyTexts: the labels whose texts the
// vendor may replace.
#include "common/texts/localized_texts.h"
#include "common/texts/window_texts.h"
#include "setup/window/form1.h"

namespace setup {

void TForm1::ApplyLanguage() {
  const int language = currentLanguage_;
  if (language < common::kEnglish || language > common::kTraditionalChinese)
    return;
  // Ticking a button raises RadioButton1Click, which finds this language and applies it once
  // more; a button already ticked raises nothing, which ends the nesting.
  first_.RadioButton1->SetChecked(language == common::kEnglish);
  first_.RadioButton2->SetChecked(language == common::kSimplifiedChinese);
  first_.RadioButton3->SetChecked(language == common::kTraditionalChinese);

  // The first page's texts, lbDisk with its place, then the texts of the other pages.
  ApplyTexts(0, kFirstPageTexts);
  custom_.lbDisk->SetCaption(
      std::string(*common::LocalizedText(common::TextId::DiskSpace, language)));
  const ui::Rect disk = custom_.lbDisk->Bounds();
  // Left edge 16 in English, 96 in Chinese, at the window's scale.
  const int designLeft = language == common::kEnglish ? 16 : 96;
  const int scaledLeft = designLeft * window_.Model().Width() / 526;
  custom_.lbDisk->SetBounds({scaledLeft, disk.Top, disk.Width, disk.Height});
  ApplyTexts(kFirstPageTexts, kTextLabels);

  const bool english = language == common::kEnglish;
  const bool simplified = language == common::kSimplifiedChinese;
  const bool traditional = language == common::kTraditionalChinese;
  success_.ImgBtn_Start_en->SetVisible(english);
  success_.ImgBtn_Start_gb->SetVisible(simplified);
  success_.ImgBtn_Start_big5->SetVisible(traditional);
  first_.ImgBtn_Quick_en->SetVisible(english);
  first_.ImgBtn_Quick_gb->SetVisible(simplified);
  first_.ImgBtn_Quick_big5->SetVisible(traditional);
  // The install and Exit buttons have no Traditional Chinese pictures: the Simplified ones serve.
  custom_.ImgBtn_DoIt_en->SetVisible(english);
  custom_.ImgBtn_DoIt_gb->SetVisible(!english);
  custom_.ImgBtn_OutDir_en->SetVisible(english);
  custom_.ImgBtn_OutDir_gb->SetVisible(simplified);
  custom_.ImgBtn_OutDir_big5->SetVisible(traditional);
  message_.ImgBtn_exit_en->SetVisible(english);
  message_.ImgBtn_exit_gb->SetVisible(!english);
  message_.ImgBtn_back_en->SetVisible(english);
  message_.ImgBtn_back_gb->SetVisible(simplified);
  message_.ImgBtn_back_big5->SetVisible(traditional);
}

void TForm1::ApplyTexts(std::size_t first, std::size_t last) {
  const int language = currentLanguage_;
  if (language < common::kEnglish || language > common::kTraditionalChinese)
    return;
  using common::TextRole;
  const struct {
    ui::Label* Label;
    TextRole Role;
  } labels[kTextLabels] = {
      {first_.lnReadme, TextRole::LicenceLink},
      {first_.Label4, TextRole::LicenceAgreement},
      {first_.lbSelf, TextRole::CustomInstallation},
      {custom_.Label2, TextRole::InstallationDirectory},
      {custom_.Label1, TextRole::DesktopShortcut},
      {custom_.Label3, TextRole::StartMenu},
      {message_.Label_msg, TextRole::InstallationDirectory},
      {message_.Label5, TextRole::Hint},
      {success_.Label9, TextRole::InstallationSucceeded},
  };
  for (std::size_t i = first; i < last && i < kTextLabels; ++i)
    labels[i].Label->SetCaption(*texts_.Text(labels[i].Role, language));
}

void TForm1::RadioButton1Click() {
  if (first_.RadioButton1->Checked())
    currentLanguage_ = common::kEnglish;
  else if (first_.RadioButton2->Checked())
    currentLanguage_ = common::kSimplifiedChinese;
  else if (first_.RadioButton3->Checked())
    currentLanguage_ = common::kTraditionalChinese;
  ApplyLanguage();
}

}  // namespace setup
