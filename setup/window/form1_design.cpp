// The window design of TForm1 at 96 pixels per inch: every page 526 x 380 at (0, 0), its
// background picture at the bottom, then its labels, boxes and buttons. Start-up scales it to the
// screen.
#include <windows.h>

#include "common/run/progress.h"
#include "common/texts/localized_texts.h"
#include "setup/window/artwork_ids.h"
#include "setup/window/form1.h"
#include "ui/jpeg_decode.h"
#include "ui/png_picture.h"
#include "ui/win32/window_drag.h"
#include "ui/win32/window_fonts.h"

namespace setup {
namespace {

using ui::Rgb;

constexpr ui::Rect kPageBounds{0, 0, 526, 380};
constexpr ui::Rect kCloseBounds{502, 1, 24, 24};
constexpr ui::Color kSkyBlue = Rgb(166, 202, 240);
constexpr ui::Color kBlue = Rgb(0, 0, 255);
constexpr ui::Color kRed = Rgb(255, 0, 0);
constexpr ui::Color kNavy = Rgb(0, 0, 128);
constexpr ui::Color kGrey = Rgb(128, 128, 128);
constexpr ui::Color kWindow = ui::kWindowColor;

// The design holds the Simplified Chinese texts until the language is applied.
std::string DesignText(common::TextId id) {
  return std::string(*common::LocalizedText(id, common::kSimplifiedChinese));
}

}  // namespace

ui::Picture& TForm1::AddBackground(ui::Page& page, int artwork) {
  auto& picture = page.Add<ui::Picture>();
  picture.SetBounds(kPageBounds);
  picture.SetImage(ui::DecodeJpeg(services_.Artwork(artwork), "page picture"));
  // Image1MouseDown: a press in the top band moves the window.
  picture.OnMouseDown = [this](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window_, at.Y);
  };
  return picture;
}

ImageButton& TForm1::AddButton(ui::Page& page, ui::Rect bounds, int normalArtwork, bool hasDown) {
  auto& button = page.Add<ImageButton>();
  button.SetBounds(bounds);
  button.SetImageNormal(ui::PngPicture::Load(services_.Artwork(normalArtwork), "button picture"));
  button.SetImageOver(ui::PngPicture::Load(services_.Artwork(normalArtwork + 1), "button picture"));
  if (hasDown)
    button.SetImageDown(
        ui::PngPicture::Load(services_.Artwork(normalArtwork + 2), "button picture"));
  return button;
}

ui::Label& TForm1::AddLabel(ui::Page& page, ui::Rect bounds, int height, ui::Color color) {
  auto& label = page.Add<ui::Label>();
  label.SetBounds(bounds);
  label.SetFont(ui::win32::WindowFont(height, color));
  return label;
}

void TForm1::CreateControls() {
  ui::Form& form = window_.Model();
  form.SetClientSize({kPageBounds.Width, kPageBounds.Height});
  Panel1 = &form.Add<ui::Page>();
  Panel2 = &form.Add<ui::Page>();
  Panel3 = &form.Add<ui::Page>();
  Panel4 = &form.Add<ui::Page>();
  Panel_msg = &form.Add<ui::Page>();
  for (ui::Page* page : {Panel1, Panel2, Panel3, Panel4, Panel_msg})
    page->SetBounds(kPageBounds);
  CreateFirstPage();
  CreateCustomPage();
  CreateProgressPage();
  CreateSuccessPage();
  CreateMessagePage();
}

void TForm1::CreateFirstPage() {
  ui::Page& page = *Panel1;
  Image1 = &AddBackground(page, ART_BACKGROUND_FIRST);
  Label4 = &AddLabel(page, {40, 334, 243, 19}, 13, kGrey);
  Label4->SetCaption(DesignText(common::TextId::LicenceAgreement));

  ckReadme = &page.Add<ui::win32::CheckBox>();
  ckReadme->SetBounds({22, 346, 14, 15});
  ckReadme->SetFont(ui::win32::WindowFont(11, ui::kWindowText));
  ckReadme->SetBackgroundColor(kSkyBlue);
  ckReadme->SetChecked(true);  // before its handler: the gate's controls come later
  ckReadme->OnClick = [this] { ckReadmeClick(); };

  lnReadme = &AddLabel(page, {40, 353, 239, 19}, 13, kRed);
  lnReadme->SetCaption(DesignText(common::TextId::LicenceLink));
  lnReadme->OnClick = [this] { sbReadmeClick(); };
  lnReadme->OnMouseEnter = [this] { lnReadme->SetFontColor(kBlue); };
  lnReadme->OnMouseLeave = [this] { lnReadme->SetFontColor(kRed); };

  lbSelf = &AddLabel(page, {283, 346, 125, 19}, 13, kNavy);
  lbSelf->SetCaption(DesignText(common::TextId::CustomInstallation));
  lbSelf->OnClick = [this] { sbSelfClick(); };
  lbSelf->OnMouseEnter = [this] { lbSelf->SetFontColor(kRed); };
  lbSelf->OnMouseLeave = [this] { lbSelf->SetFontColor(kBlue); };

  ImgBtn_Quick_en = &AddButton(page, {413, 337, 107, 34}, ART_QUICK_EN_NORMAL);
  ImgBtn_Quick_gb = &AddButton(page, {413, 337, 107, 34}, ART_QUICK_GB_NORMAL);
  ImgBtn_Quick_big5 = &AddButton(page, {413, 337, 107, 34}, ART_QUICK_BIG5_NORMAL);
  for (ImageButton* button : {ImgBtn_Quick_en, ImgBtn_Quick_gb, ImgBtn_Quick_big5})
    button->OnClick = [this] { sbQuickClick(); };
  ImgBtn_close1 = &AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);

  // The language choice: kept hidden, as nothing in the program shows it.
  const struct {
    ui::win32::RadioButton** button;
    ui::Label** label;
    int top;
    int labelWidth;
    const char* text;
  } languages[] = {
      {&RadioButton1, &Label6, 240, 132, "English"},
      {&RadioButton2, &Label7, 269, 152, "Simplified  Chinese"},
      {&RadioButton3, &Label8, 296, 144, "Traditional  Chinese"},
  };
  for (const auto& language : languages) {
    auto& radio = page.Add<ui::win32::RadioButton>();
    radio.SetBounds({48, language.top, 16, 16});
    radio.SetFont(ui::win32::WindowFont(11, ui::kWindowText));
    radio.SetBackgroundColor(kBlue);
    radio.SetVisible(false);
    radio.SetChecked(language.button == &RadioButton1);  // ticked in the design
    radio.OnClick = [this] { RadioButton1Click(); };
    *language.button = &radio;
    ui::Label& label = AddLabel(page, {73, language.top - 1, language.labelWidth, 19}, 13, kWindow);
    label.SetCaption(language.text);
    label.SetVisible(false);
    *language.label = &label;
  }
}

void TForm1::CreateCustomPage() {
  ui::Page& page = *Panel2;
  Image2 = &AddBackground(page, ART_BACKGROUND_CUSTOM);
  Label2 = &AddLabel(page, {16, 97, 70, 52}, 15, kWindow);
  Label2->SetWordWrap(true);
  Label2->SetCaption(DesignText(common::TextId::InstallationDirectory));

  eOutDir = &page.Add<ui::win32::EditBox>();
  eOutDir->SetBounds({94, 94, 306, 21});
  eOutDir->SetFont(ui::win32::WindowFont(11, ui::kWindowText));
  eOutDir->SetBackgroundColor(ui::kWindowColor);

  ImgBtn_OutDir_en = &AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_EN_NORMAL);
  ImgBtn_OutDir_gb = &AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_GB_NORMAL);
  ImgBtn_OutDir_big5 = &AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_BIG5_NORMAL);
  for (ImageButton* button : {ImgBtn_OutDir_en, ImgBtn_OutDir_gb, ImgBtn_OutDir_big5})
    button->OnClick = [this] { bOutDirClick(); };

  // Down to the first shortcut box and wrapping between words: where the system's face is wider
  // than MS Sans Serif (Wine without its own fonts), the figures go on a second line instead of
  // running off the page.
  lbDisk = &AddLabel(page, {96, 139, 510, 32}, 13, kWindow);
  lbDisk->SetWordWrap(true);
  lbDisk->SetCaption(DesignText(common::TextId::DiskSpace));

  const auto addShortcutBox = [&](int top) {
    auto& box = page.Add<ui::win32::CheckBox>();
    box.SetBounds({96, top, 14, 15});
    box.SetFont(ui::win32::WindowFont(11, ui::kWindowText));
    box.SetBackgroundColor(kBlue);
    box.SetEnabled(false);  // start-up enables the boxes whose shortcuts are offered
    return &box;
  };
  ckShortCut = addShortcutBox(172);
  Label1 = &AddLabel(page, {117, 172, 237, 19}, 13, kWindow);
  Label1->SetCaption(DesignText(common::TextId::DesktopShortcut));
  ckMenu = addShortcutBox(206);
  Label3 = &AddLabel(page, {118, 206, 229, 19}, 13, kWindow);
  Label3->SetCaption(DesignText(common::TextId::StartMenu));

  ImgBtn_DoIt_en = &AddButton(page, {212, 337, 107, 34}, ART_DOIT_EN_NORMAL);
  ImgBtn_DoIt_gb = &AddButton(page, {212, 337, 107, 34}, ART_DOIT_GB_NORMAL);
  for (ImageButton* button : {ImgBtn_DoIt_en, ImgBtn_DoIt_gb})
    button->OnClick = [this] { bDoItClick(); };
  ImgBtn_close2 = &AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateProgressPage() {
  ui::Page& page = *Panel3;
  Image3 = &AddBackground(page, ART_BACKGROUND_PROGRESS);
  auto& gauge = page.Add<ImageButton>();
  gauge.SetBounds({72, 258, common::kFullBarWidth, 27});
  gauge.SetLayout(ImageButtonLayout::ImageBackground);
  gauge.SetImageNormal(ui::PngPicture::Load(services_.Artwork(ART_GAUGE), "progress bar"));
  ImgBtn_gauge = &gauge;
  lbGauge = &AddLabel(page, {246, 264, 43, 16}, 13, kRed);
  lbGauge->SetAlignment(ui::TextAlign::Center);
  lbGauge->SetCaption("0%");
  ImgBtn_close3 = &AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateSuccessPage() {
  ui::Page& page = *Panel4;
  Image4 = &AddBackground(page, ART_BACKGROUND_SUCCESS);
  ImgBtn_Start_en = &AddButton(page, {176, 197, 192, 48}, ART_START_EN_NORMAL);
  ImgBtn_Start_gb = &AddButton(page, {176, 197, 192, 48}, ART_START_GB_NORMAL);
  ImgBtn_Start_big5 = &AddButton(page, {176, 197, 192, 48}, ART_START_BIG5_NORMAL);
  for (ImageButton* button : {ImgBtn_Start_en, ImgBtn_Start_gb, ImgBtn_Start_big5})
    button->OnClick = [this] { bbStartClick(); };
  auto& tick = page.Add<ImageButton>();
  tick.SetBounds({172, 256, 15, 14});
  tick.SetImageNormal(ui::PngPicture::Load(services_.Artwork(ART_TICK), "tick"));
  ImgBtn1 = &tick;
  Label9 = &AddLabel(page, {191, 255, 278, 16}, 13, kWindow);
  Label9->SetCaption(DesignText(common::TextId::InstallationSucceeded));
  ImgBtn_close4 = &AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateMessagePage() {
  ui::Page& page = *Panel_msg;
  // The custom page and the message page carry the same picture.
  Image5 = &AddBackground(page, ART_BACKGROUND_CUSTOM);
  Label5 = &AddLabel(page, {72, 70, 89, 38}, 24, kWindow);
  Label5->SetCaption(DesignText(common::TextId::Hint));
  Label_msg = &AddLabel(page, {16, 113, 497, 208}, 15, kWindow);
  Label_msg->SetCaption(DesignText(common::TextId::InstallationDirectory));
  Label_msg->OnMouseDown = [this](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window_, at.Y);
  };
  ImgBtn_back_en = &AddButton(page, {121, 332, 107, 34}, ART_BACK_EN_NORMAL);
  ImgBtn_back_gb = &AddButton(page, {121, 332, 107, 34}, ART_BACK_GB_NORMAL);
  ImgBtn_back_big5 = &AddButton(page, {121, 332, 107, 34}, ART_BACK_BIG5_NORMAL);
  for (ImageButton* button : {ImgBtn_back_en, ImgBtn_back_gb, ImgBtn_back_big5})
    button->OnClick = [this] { Image_back1_gbClick(); };
  ImgBtn_exit_en = &AddButton(page, {303, 332, 107, 34}, ART_EXIT_EN_NORMAL);
  ImgBtn_exit_gb = &AddButton(page, {303, 332, 107, 34}, ART_EXIT_GB_NORMAL);
  for (ImageButton* button : {ImgBtn_exit_en, ImgBtn_exit_gb})
    button->OnClick = [this] { bbCloseClick(); };
  ImgBtn_close5 = &AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
  for (ImageButton* close :
       {ImgBtn_close1, ImgBtn_close2, ImgBtn_close3, ImgBtn_close4, ImgBtn_close5})
    close->OnClick = [this] { ImgBtn_close1Click(); };
}

}  // namespace setup
