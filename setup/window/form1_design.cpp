// The window design of TForm1 at 96 pixels per inch: every page 526 x 380 at (0, 0), its
// background picture at the bottom, then its labels, boxes and buttons. Start-up scales it to the
// screen.
#include <windows.h>

#include <initializer_list>

#include "common/run/progress.h"
#include "common/texts/label_boxes.h"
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

// Builds the whole control tree once, from the constructor and before FormCreate runs.
// CreateControls makes the five empty pages, then one method per page fills its page through the
// Add helpers and stores each control in that page's struct, which the handlers and the
// installation run later read and change. Clicks reach TForm1 through lambdas that hold only the
// form's pointer. Since controls are set up one after another, a handler may be attached well
// before the controls it touches exist, so the order of the statements matters.
constexpr ui::Rect kPageBounds{0, 0, 526, 380};
// Flush with the page's right edge (502 + 24 = 526) and the same on all five pages, so the button
// stays put when the page changes.
constexpr ui::Rect kCloseBounds{502, 1, 24, 24};
constexpr ui::Color kSkyBlue = Rgb(166, 202, 240);
constexpr ui::Color kBlue = Rgb(0, 0, 255);
constexpr ui::Color kRed = Rgb(255, 0, 0);
constexpr ui::Color kNavy = Rgb(0, 0, 128);
constexpr ui::Color kGrey = Rgb(128, 128, 128);
constexpr ui::Color kWindow = ui::kWindowColor;

// Gives each of `buttons` the same handler: they are one button of the design in its languages.
template <typename Handler>
void SetOnClick(std::initializer_list<ImageButton*> buttons, const Handler& handler) {
  // Each button gets its own copy of the handler. The list holds plain pointers taken at the call,
  // so the buttons must have been created before it.
  for (ImageButton* button : buttons)
    button->OnClick = handler;
}

// The design holds the Simplified Chinese texts until the language is applied.
std::string DesignText(common::TextId id) {
  // The lookup's result is dereferenced unchecked: an id used here must have a Simplified Chinese
  // text.
  return std::string(*common::LocalizedText(id, common::kSimplifiedChinese));
}

}  // namespace

// Call this before adding anything else to the page: the picture fills it and has to lie beneath
// the other controls.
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

// Takes the button's pictures from consecutive artwork ids: normal, then +1 for the pointer over
// it, then +2 for pressed. With a normal id of 40, for example, 41 and 42 are loaded too, so
// renumbering the artwork must keep each group together and in this order.
ImageButton& TForm1::AddButton(ui::Page& page, ui::Rect bounds, int normalArtwork, bool hasDown) {
  auto& button = page.Add<ImageButton>();
  button.SetBounds(bounds);
  button.SetImageNormal(ui::PngPicture::Load(services_.Artwork(normalArtwork), "button picture"));
  button.SetImageOver(ui::PngPicture::Load(services_.Artwork(normalArtwork + 1), "button picture"));
  // The close buttons pass false, so the id two after their normal picture is never asked for.
  if (hasDown)
    button.SetImageDown(
        ui::PngPicture::Load(services_.Artwork(normalArtwork + 2), "button picture"));
  return button;
}

// Sets only place and font; caption, wrapping and alignment are left to the caller through the
// returned reference.
ui::Label& TForm1::AddLabel(ui::Page& page, ui::Rect bounds, int height, ui::Color color) {
  auto& label = page.Add<ui::Label>();
  label.SetBounds(bounds);
  label.SetFont(ui::win32::WindowFont(height, color));
  return label;
}

ui::Label& TForm1::AddLabel(ui::Page& page, const common::LabelBox& box, ui::Color color) {
  ui::Label& label =
      AddLabel(page, {box.Left, box.Top, box.Width, box.Height}, box.FontHeight, color);
  label.SetWordWrap(box.Lines == common::LabelLines::WordWrap);
  return label;
}

void TForm1::CreateControls() {
  ui::Form& form = window_.Model();
  form.SetClientSize({kPageBounds.Width, kPageBounds.Height});
  // The list holds the addresses of the struct members, so the assignment in the loop fills the
  // structs themselves. All pages share the same bounds; ShowPage later decides which one is seen.
  for (ControlPtr<ui::Page>* page : {&first_.Panel1, &custom_.Panel2, &progress_.Panel3,
                                     &success_.Panel4, &message_.Panel_msg}) {
    *page = form.Add<ui::Page>();
    (*page)->SetBounds(kPageBounds);
  }
  // The page methods dereference their panel at once, so the loop above has to come first.
  CreateFirstPage();
  CreateCustomPage();
  CreateProgressPage();
  CreateSuccessPage();
  CreateMessagePage();
}

void TForm1::CreateFirstPage() {
  ui::Page& page = *first_.Panel1;
  first_.Image1 = AddBackground(page, ART_BACKGROUND_FIRST);
  first_.Label4 = AddLabel(page, common::kLicenceAgreementBox, kGrey);
  first_.Label4->SetCaption(DesignText(common::TextId::LicenceAgreement));

  first_.ckReadme = page.Add<ui::win32::CheckBox>();
  first_.ckReadme->SetBounds({22, 346, 14, 15});
  first_.ckReadme->SetFont(ui::win32::WindowFont(11, ui::kWindowText));
  first_.ckReadme->SetBackgroundColor(kSkyBlue);
  first_.ckReadme->SetChecked(true);  // before its handler: the gate's controls come later
  first_.ckReadme->OnClick = [this] { ckReadmeClick(); };

  first_.lnReadme = AddLabel(page, common::kLicenceLinkBox, kRed);
  first_.lnReadme->SetCaption(DesignText(common::TextId::LicenceLink));
  first_.lnReadme->OnClick = [this] { sbReadmeClick(); };
  first_.lnReadme->OnMouseEnter = [this] { first_.lnReadme->SetFontColor(kBlue); };
  first_.lnReadme->OnMouseLeave = [this] { first_.lnReadme->SetFontColor(kRed); };

  first_.lbSelf = AddLabel(page, common::kCustomInstallationBox, kNavy);
  first_.lbSelf->SetCaption(DesignText(common::TextId::CustomInstallation));
  first_.lbSelf->OnClick = [this] { sbSelfClick(); };
  first_.lbSelf->OnMouseEnter = [this] { first_.lbSelf->SetFontColor(kRed); };
  first_.lbSelf->OnMouseLeave = [this] { first_.lbSelf->SetFontColor(kBlue); };

  first_.ImgBtn_Quick_en = AddButton(page, {413, 337, 107, 34}, ART_QUICK_EN_NORMAL);
  first_.ImgBtn_Quick_gb = AddButton(page, {413, 337, 107, 34}, ART_QUICK_GB_NORMAL);
  first_.ImgBtn_Quick_big5 = AddButton(page, {413, 337, 107, 34}, ART_QUICK_BIG5_NORMAL);
  SetOnClick({first_.ImgBtn_Quick_en, first_.ImgBtn_Quick_gb, first_.ImgBtn_Quick_big5},
             [this] { sbQuickClick(); });
  first_.ImgBtn_close1 = AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);

  // The language choice: kept hidden, as nothing in the program shows it.
  const struct {
    ControlPtr<ui::win32::RadioButton>* button;
    ControlPtr<ui::Label>* label;
    int top;
    int labelWidth;
    const char* text;
  } languages[] = {
      {&first_.RadioButton1, &first_.Label6, 240, 132, "English"},
      {&first_.RadioButton2, &first_.Label7, 269, 152, "Simplified  Chinese"},
      {&first_.RadioButton3, &first_.Label8, 296, 144, "Traditional  Chinese"},
  };
  for (const auto& language : languages) {
    auto& radio = page.Add<ui::win32::RadioButton>();
    radio.SetBounds({48, language.top, 16, 16});
    radio.SetFont(ui::win32::WindowFont(11, ui::kWindowText));
    radio.SetBackgroundColor(kBlue);
    radio.SetVisible(false);
    radio.SetChecked(language.button == &first_.RadioButton1);  // ticked in the design
    radio.OnClick = [this] { RadioButton1Click(); };
    *language.button = radio;
    ui::Label& label = AddLabel(page, {73, language.top - 1, language.labelWidth, 19}, 13, kWindow);
    label.SetCaption(language.text);
    label.SetVisible(false);
    *language.label = label;
  }
}

void TForm1::CreateCustomPage() {
  ui::Page& page = *custom_.Panel2;
  custom_.Image2 = AddBackground(page, ART_BACKGROUND_CUSTOM);
  custom_.Label2 = AddLabel(page, common::kInstallationDirectoryBox, kWindow);
  custom_.Label2->SetCaption(DesignText(common::TextId::InstallationDirectory));

  custom_.eOutDir = page.Add<ui::win32::EditBox>();
  custom_.eOutDir->SetBounds({94, 94, 306, 21});
  custom_.eOutDir->SetFont(ui::win32::WindowFont(11, ui::kWindowText));
  custom_.eOutDir->SetBackgroundColor(ui::kWindowColor);

  custom_.ImgBtn_OutDir_en = AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_EN_NORMAL);
  custom_.ImgBtn_OutDir_gb = AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_GB_NORMAL);
  custom_.ImgBtn_OutDir_big5 = AddButton(page, {408, 91, 61, 26}, ART_OUTDIR_BIG5_NORMAL);
  SetOnClick({custom_.ImgBtn_OutDir_en, custom_.ImgBtn_OutDir_gb, custom_.ImgBtn_OutDir_big5},
             [this] { bOutDirClick(); });

  // Down to the first shortcut box and wrapping between words: where the system's face is wider
  // than MS Sans Serif (Wine without its own fonts), the figures go on a second line instead of
  // running off the page.
  custom_.lbDisk = AddLabel(page, {96, 139, 510, 32}, 13, kWindow);
  custom_.lbDisk->SetWordWrap(true);
  custom_.lbDisk->SetCaption(DesignText(common::TextId::DiskSpace));

  const auto addShortcutBox = [&](int top) -> ui::win32::CheckBox& {
    auto& box = page.Add<ui::win32::CheckBox>();
    box.SetBounds({96, top, 14, 15});
    box.SetFont(ui::win32::WindowFont(11, ui::kWindowText));
    box.SetBackgroundColor(kBlue);
    box.SetEnabled(false);  // start-up enables the boxes whose shortcuts are offered
    return box;
  };
  custom_.ckShortCut = addShortcutBox(172);
  custom_.Label1 = AddLabel(page, common::kDesktopShortcutBox, kWindow);
  custom_.Label1->SetCaption(DesignText(common::TextId::DesktopShortcut));
  custom_.ckMenu = addShortcutBox(206);
  custom_.Label3 = AddLabel(page, common::kStartMenuBox, kWindow);
  custom_.Label3->SetCaption(DesignText(common::TextId::StartMenu));

  custom_.ImgBtn_DoIt_en = AddButton(page, {212, 337, 107, 34}, ART_DOIT_EN_NORMAL);
  custom_.ImgBtn_DoIt_gb = AddButton(page, {212, 337, 107, 34}, ART_DOIT_GB_NORMAL);
  SetOnClick({custom_.ImgBtn_DoIt_en, custom_.ImgBtn_DoIt_gb}, [this] { bDoItClick(); });
  custom_.ImgBtn_close2 = AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateProgressPage() {
  ui::Page& page = *progress_.Panel3;
  progress_.Image3 = AddBackground(page, ART_BACKGROUND_PROGRESS);
  // An ImageButton serves as the bar: it has a single picture and no click handler.
  auto& gauge = page.Add<ImageButton>();
  // Top and height last, but ShowProgressPage centres the bar and sets its width to 0 before the
  // page appears, and ApplyPendingStep then gives it each shown step's width.
  gauge.SetBounds({72, 258, common::kFullBarWidth, 27});
  gauge.SetLayout(ImageButtonLayout::ImageBackground);
  gauge.SetImageNormal(ui::PngPicture::Load(services_.Artwork(ART_GAUGE), "progress bar"));
  progress_.ImgBtn_gauge = gauge;
  progress_.lbGauge = AddLabel(page, {246, 264, 43, 16}, 13, kRed);
  // Centred so that the text keeps its middle as it grows longer than "0%".
  progress_.lbGauge->SetAlignment(ui::TextAlign::Center);
  progress_.lbGauge->SetCaption("0%");
  progress_.ImgBtn_close3 = AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateSuccessPage() {
  ui::Page& page = *success_.Panel4;
  success_.Image4 = AddBackground(page, ART_BACKGROUND_SUCCESS);
  success_.ImgBtn_Start_en = AddButton(page, {176, 197, 192, 48}, ART_START_EN_NORMAL);
  success_.ImgBtn_Start_gb = AddButton(page, {176, 197, 192, 48}, ART_START_GB_NORMAL);
  success_.ImgBtn_Start_big5 = AddButton(page, {176, 197, 192, 48}, ART_START_BIG5_NORMAL);
  SetOnClick({success_.ImgBtn_Start_en, success_.ImgBtn_Start_gb, success_.ImgBtn_Start_big5},
             [this] { bbStartClick(); });
  auto& tick = page.Add<ImageButton>();
  tick.SetBounds({172, 256, 15, 14});
  tick.SetImageNormal(ui::PngPicture::Load(services_.Artwork(ART_TICK), "tick"));
  success_.ImgBtn1 = tick;
  success_.Label9 = AddLabel(page, common::kInstallationSucceededBox, kWindow);
  success_.Label9->SetCaption(DesignText(common::TextId::InstallationSucceeded));
  success_.ImgBtn_close4 = AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
}

void TForm1::CreateMessagePage() {
  ui::Page& page = *message_.Panel_msg;
  // The custom page and the message page carry the same picture.
  message_.Image5 = AddBackground(page, ART_BACKGROUND_CUSTOM);
  message_.Label5 = AddLabel(page, common::kHintBox, kWindow);
  message_.Label5->SetCaption(DesignText(common::TextId::Hint));
  message_.Label_msg = AddLabel(page, common::kMessageBox, kWindow);
  message_.Label_msg->SetCaption(DesignText(common::TextId::InstallationDirectory));
  message_.Label_msg->OnMouseDown = [this](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window_, at.Y);
  };
  message_.ImgBtn_back_en = AddButton(page, {121, 332, 107, 34}, ART_BACK_EN_NORMAL);
  message_.ImgBtn_back_gb = AddButton(page, {121, 332, 107, 34}, ART_BACK_GB_NORMAL);
  message_.ImgBtn_back_big5 = AddButton(page, {121, 332, 107, 34}, ART_BACK_BIG5_NORMAL);
  SetOnClick({message_.ImgBtn_back_en, message_.ImgBtn_back_gb, message_.ImgBtn_back_big5},
             [this] { Image_back1_gbClick(); });
  message_.ImgBtn_exit_en = AddButton(page, {303, 332, 107, 34}, ART_EXIT_EN_NORMAL);
  message_.ImgBtn_exit_gb = AddButton(page, {303, 332, 107, 34}, ART_EXIT_GB_NORMAL);
  SetOnClick({message_.ImgBtn_exit_en, message_.ImgBtn_exit_gb}, [this] { bbCloseClick(); });
  message_.ImgBtn_close5 = AddButton(page, kCloseBounds, ART_CLOSE_NORMAL, false);
  SetOnClick({first_.ImgBtn_close1, custom_.ImgBtn_close2, progress_.ImgBtn_close3,
              success_.ImgBtn_close4, message_.ImgBtn_close5},
             [this] { ImgBtn_close1Click(); });
}

}  // namespace setup
