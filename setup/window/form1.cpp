#include "setup/window/form1.h"

#include "common/paths/path_rules.h"
#include "common/texts/localized_texts.h"
#include "platform/file_system.h"
#include "platform/process_facts.h"

namespace setup {
namespace {

// The caption shows in the task bar in the system's ANSI code page, whatever the window's
// language: the Chinese word only where its bytes show as Chinese, else the English one.
std::string WindowCaption() {
  const unsigned codePage = platform::AnsiCodePage();
  const int language = codePage == 936   ? common::kSimplifiedChinese
                       : codePage == 950 ? common::kTraditionalChinese
                                         : common::kEnglish;
  return std::string(*common::LocalizedText(common::TextId::WindowCaption, language));
}

}  // namespace

TForm1::TForm1(WindowServices services) : services_(std::move(services)), window_(WindowCaption()) {
  CreateControls();
  // A close asked for while the installation runs waits until its handler has returned.
  window_.OnCloseQuery = [this] {
    if (!running_)
      return true;
    closeRequested_ = true;
    return false;
  };
  FormCreate();
}

// The licence text was written for the licence link only: its file and the folder made for it
// go with the window, so that the installer leaves nothing in the temporary directory. A viewer
// that still holds the file open keeps it; that is no reason to fail the ending program.
TForm1::~TForm1() {
  if (readmePath_.empty())
    return;
  platform::DeleteFileAt(readmePath_);
  platform::RemoveEmptyDirectory(readmePath_.substr(0, readmePath_.find_last_of('\\')));
}

void TForm1::SetBranding(const std::optional<common::Branding>& branding) {
  if (!branding)
    return;
  if (branding->WindowTitle)
    window_.SetCaption(*branding->WindowTitle);
  if (branding->MakerFolder)
    makerFolder_ = *branding->MakerFolder;
  if (branding->LicenceTicked)
    SetLicenceAgreed(*branding->LicenceTicked);
}

void TForm1::SetTexts(const std::optional<common::TextOverrides>& texts) {
  texts_ = common::WindowTexts(texts);
  ApplyTexts();
}

void TForm1::ShowPage(ui::Page& page) {
  ui::Page* const pages[] = {first_.Panel1, custom_.Panel2, progress_.Panel3, success_.Panel4,
                             message_.Panel_msg};
  for (ui::Page* each : pages)
    each->SetVisible(each == &page);
  window_.Repaint();
}

void TForm1::RequestClose() {
  if (running_) {
    closeRequested_ = true;
    return;
  }
  window_.Close();
}

int TForm1::OwnedMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return services_.ShowMessageBox(window_.Handle(), text, caption, flags);
}

void TForm1::Image_back1_gbClick() {
  ShowPage(*first_.Panel1);
}

void TForm1::bbCloseClick() {
  RequestClose();
}

void TForm1::ImgBtn_close1Click() {
  RequestClose();
}

// Starts what the run installed, with administrator rights, then closes the window whether it
// started or not. Only an absolute path below the destination of a completed run that exists
// now is opened: nothing else the shell could resolve (a relative name, a search) is started.
void TForm1::bbStartClick() {
  if (installed_ && common::IsValidDestination(destDir_) && !launchPath_.empty() &&
      launchPath_.front() == '\\') {
    const std::string path = destDir_ + launchPath_;
    if (platform::FileExists(path))
      (void)services_.ShellOpen(window_.Handle(), path, platform::ShellVerb::RunAs);
  }
  RequestClose();
}

}  // namespace setup
