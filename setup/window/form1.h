#pragma once
// TForm1, the installer's one window: five pages laid one over the other (first, custom,
// progress, success, message), their controls and handlers, and the window's side of the
// installation run. The controls keep the names of the window design.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "setup/controls/image_button.h"
#include "setup/engine/failure_kind.h"
#include "setup/engine/install_view.h"
#include "setup/window/window_services.h"
#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/win32/check_box.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/form_window.h"
#include "ui/win32/frame_clock.h"

namespace setup {

// The installer cannot start: its configuration record is missing or cut short.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TForm1 : private InstallView {
 public:
  // Builds the window design and runs the start-up sequence (FormCreate). Raises StartupError
  // when the configuration record cannot be read: there is nothing sound to install then.
  explicit TForm1(WindowServices services);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;

  ui::win32::FormWindow& Window() noexcept { return window_; }
  // The failure kind of the last installation run, None when it completed; nothing before the
  // first run.
  std::optional<FailureKind> LastRunFailure() const noexcept { return lastRunFailure_; }

  // Handlers, by the names of the window design.
  void ckReadmeClick();
  void sbReadmeClick();
  void sbSelfClick();
  void sbQuickClick();
  void bDoItClick();
  void bOutDirClick();
  void Image_back1_gbClick();
  void bbCloseClick();
  void ImgBtn_close1Click();
  void bbStartClick();
  void RadioButton1Click();
  void ApplyLanguage();
  void ShowDiskSpace(const std::string& path);

  // State the window keeps.
  int CurrentLanguage = 0;
  std::string DestDir;
  std::string GroupName;
  std::string RequiredSpaceText;
  bool ReadmeAvailable = false;
  std::string ReadmePath;  // the licence text's file, once written; removed with the window
  std::string LaunchPath;
  bool Installed = false;  // a run reached the success page

  // Pages and their pictures.
  ui::Page* Panel1 = nullptr;
  ui::Page* Panel2 = nullptr;
  ui::Page* Panel3 = nullptr;
  ui::Page* Panel4 = nullptr;
  ui::Page* Panel_msg = nullptr;
  ui::Picture* Image1 = nullptr;
  ui::Picture* Image2 = nullptr;
  ui::Picture* Image3 = nullptr;
  ui::Picture* Image4 = nullptr;
  ui::Picture* Image5 = nullptr;

  // First page.
  ui::Label* Label4 = nullptr;
  ui::win32::CheckBox* ckReadme = nullptr;
  ui::Label* lnReadme = nullptr;
  ui::Label* lbSelf = nullptr;
  ImageButton* ImgBtn_Quick_en = nullptr;
  ImageButton* ImgBtn_Quick_gb = nullptr;
  ImageButton* ImgBtn_Quick_big5 = nullptr;
  ImageButton* ImgBtn_close1 = nullptr;
  ui::win32::RadioButton* RadioButton1 = nullptr;
  ui::win32::RadioButton* RadioButton2 = nullptr;
  ui::win32::RadioButton* RadioButton3 = nullptr;
  ui::Label* Label6 = nullptr;
  ui::Label* Label7 = nullptr;
  ui::Label* Label8 = nullptr;

  // Custom page.
  ui::Label* Label2 = nullptr;
  ui::win32::EditBox* eOutDir = nullptr;
  ImageButton* ImgBtn_OutDir_en = nullptr;
  ImageButton* ImgBtn_OutDir_gb = nullptr;
  ImageButton* ImgBtn_OutDir_big5 = nullptr;
  ui::Label* lbDisk = nullptr;
  ui::win32::CheckBox* ckShortCut = nullptr;
  ui::Label* Label1 = nullptr;
  ui::win32::CheckBox* ckMenu = nullptr;
  ui::Label* Label3 = nullptr;
  ImageButton* ImgBtn_DoIt_en = nullptr;
  ImageButton* ImgBtn_DoIt_gb = nullptr;
  ImageButton* ImgBtn_close2 = nullptr;

  // Progress page.
  ImageButton* ImgBtn_gauge = nullptr;
  ui::Label* lbGauge = nullptr;
  ImageButton* ImgBtn_close3 = nullptr;

  // Success page.
  ImageButton* ImgBtn_Start_en = nullptr;
  ImageButton* ImgBtn_Start_gb = nullptr;
  ImageButton* ImgBtn_Start_big5 = nullptr;
  ImageButton* ImgBtn1 = nullptr;
  ui::Label* Label9 = nullptr;
  ImageButton* ImgBtn_close4 = nullptr;

  // Message page.
  ui::Label* Label5 = nullptr;
  ui::Label* Label_msg = nullptr;
  ImageButton* ImgBtn_back_en = nullptr;
  ImageButton* ImgBtn_back_gb = nullptr;
  ImageButton* ImgBtn_back_big5 = nullptr;
  ImageButton* ImgBtn_exit_en = nullptr;
  ImageButton* ImgBtn_exit_gb = nullptr;
  ImageButton* ImgBtn_close5 = nullptr;

 private:
  // The window design at 96 pixels per inch (form1_design.cpp).
  void CreateControls();
  void CreateFirstPage();
  void CreateCustomPage();
  void CreateProgressPage();
  void CreateSuccessPage();
  void CreateMessagePage();
  ImageButton& AddButton(ui::Page& page, ui::Rect bounds, int normalArtwork, bool hasDown = true);
  ui::Label& AddLabel(ui::Page& page, ui::Rect bounds, int height, ui::Color color);
  ui::Picture& AddBackground(ui::Page& page, int artwork);

  // The start-up sequence (start_up.cpp).
  void FormCreate();
  void ReplaceBackgrounds(const std::array<std::int32_t, 5>& flags);
  void WriteLicenceText();

  // Brings up one page, hiding the others.
  void ShowPage(ui::Page& page);
  // Shows the pending progress step, if any, on the bar and its label.
  void ApplyPendingStep();
  // Closes the window, or, while an installation runs, once its handler has returned.
  void RequestClose();
  void OwnedMessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // InstallView: what the installation run shows (install_run.cpp).
  void ShowMessagePage(const std::optional<std::string>& text) override;
  void ShowProgressPage() override;
  void ShowProgress(const common::ProgressStep& step) override;
  void RepaintProgressPage() override;
  void ProcessPendingMessages() override;
  void ShowDirectoryError(const std::string& text) override;
  void ShowErrorBox(const std::string& caption, const std::string& message) override;
  void ShowSuccessPage() override;

  WindowServices services_;
  ui::win32::FormWindow window_;
  bool running_ = false;         // an installation run is in its handler
  bool closeRequested_ = false;  // a close arrived while it ran
  std::optional<FailureKind> lastRunFailure_;
  // The newest progress step that the bar and its label do not show yet.
  std::optional<common::ProgressStep> pendingStep_;
  // The run's paints and looks at the queue, each at most once a frame.
  ui::win32::FrameClock paintClock_;
  ui::win32::FrameClock messageClock_;
};

}  // namespace setup
