#pragma once
// TForm1, the installer's one window: five pages laid one over the other (first, custom,
// progress, success, message), their controls and handlers, and the window's side of the
// installation run. The controls keep the names of the window design and sit in one part per
// page (form1_pages.h), which others may read but not change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/format/extra_record.h"
#include "common/paths/path_rules.h"
#include "common/run/run_log.h"
#include "common/texts/label_boxes.h"
#include "common/texts/window_texts.h"
#include "setup/engine/failure_kind.h"
#include "setup/engine/install_view.h"
#include "setup/engine/installation_run.h"
#include "setup/window/form1_pages.h"
#include "setup/window/installer_records.h"
#include "setup/window/window_services.h"
#include "ui/win32/form_window.h"
#include "ui/win32/frame_clock.h"

namespace setup {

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
  std::optional<FailureKind> LastRunFailure() const noexcept {
    return lastRun_ ? std::optional(lastRun_->Failure) : std::nullopt;
  }
  // The last installation run's result; nothing before the first run.
  const std::optional<InstallResult>& LastRun() const noexcept { return lastRun_; }

  // Where the runs write their log; nothing is logged without.
  void SetRunLog(common::RunLog& log) noexcept { log_ = &log; }
  // The installed-apps entry the runs write, from the installer's extra record.
  void SetRegistration(std::optional<common::AppRegistration> registration) {
    registration_ = std::move(registration);
  }
  // The vendor's names instead of the built-in ones, from the installer's extra record: the
  // window's title, the folder a browse appends and whether the licence box starts ticked (its
  // handler runs). What the branding leaves out keeps its default; goes before the window shows.
  void SetBranding(const std::optional<common::Branding>& branding);
  // The vendor's words for the window's labels and messages, by language, from the installer's
  // extra record; the built-in ones stay where none is given. The labels show those of the
  // current language at once, and the runs' messages and boxes take them too; goes before the
  // window shows.
  void SetTexts(const std::optional<common::TextOverrides>& texts);
  // Passive mode: the window shows only the progress page, offers no choice, shows no message
  // box and closes itself once the run has ended. PreparePassive goes before the window is
  // shown, RunPassive after: it installs as the quick-installation button does, into
  // `destination` when given, else into the default directory.
  void PreparePassive();
  void RunPassive(const std::optional<std::string>& destination);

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

  // What the user does with the boxes: ticks or clears the licence box (its handler runs), types
  // a destination into eOutDir.
  void SetLicenceAgreed(bool agreed) { first_.ckReadme->SetChecked(agreed); }
  // Makes `dir` the default destination in place of the configured one: the folder of the
  // installed version an update replaces.
  void SetDefaultDestination(const std::string& dir);
  void SetDestinationText(std::string text) { custom_.eOutDir->SetText(std::move(text)); }

  // The pages, to read what they show.
  const FirstPage& First() const noexcept { return first_; }
  const CustomPage& Custom() const noexcept { return custom_; }
  const ProgressPage& Progress() const noexcept { return progress_; }
  const SuccessPage& Success() const noexcept { return success_; }
  const MessagePage& Message() const noexcept { return message_; }

  // The language the window shows, from the configuration record or the language choice.
  int CurrentLanguage() const noexcept { return currentLanguage_; }
  // The destination: the default one, the one browsed to, or the one the last run trimmed.
  const std::string& DestDir() const noexcept { return destDir_; }
  // The space figure of the configuration record, as lbDisk starts with it.
  const std::string& RequiredSpaceText() const noexcept { return requiredSpaceText_; }
  // The licence text's file, once written; removed with the window.
  bool ReadmeAvailable() const noexcept { return readmeAvailable_; }
  const std::string& ReadmePath() const noexcept { return readmePath_; }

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
  // A label in one of the boxes the vendor's texts are checked against.
  ui::Label& AddLabel(ui::Page& page, const common::LabelBox& box, ui::Color color);
  ui::Picture& AddBackground(ui::Page& page, int artwork);

  // The start-up sequence (start_up.cpp).
  void FormCreate();
  void ReplaceBackgrounds(const std::array<std::int32_t, 5>& flags);
  void WriteLicenceText();

  // Puts the window into CurrentLanguage (language.cpp).
  void ApplyLanguage();
  // Gives the labels of the vendor's texts, from `first` to before `last` in the order the language
  // applies them (the first page's kFirstPageTexts, then the others), those of CurrentLanguage.
  static constexpr std::size_t kFirstPageTexts = 3;
  static constexpr std::size_t kTextLabels = 9;
  void ApplyTexts(std::size_t first = 0, std::size_t last = kTextLabels);
  // The space figures of `path`'s drive in lbDisk (destination.cpp).
  void ShowDiskSpace(const std::string& path);

  // Brings up one page, hiding the others.
  void ShowPage(ui::Page& page);
  // Shows the pending progress step, if any, on the bar and its label.
  void ApplyPendingStep();
  // Closes the window, or, while an installation runs, once its handler has returned.
  void RequestClose();
  int OwnedMessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // InstallView: what the installation run shows (install_run.cpp).
  void ShowMessagePage(const std::optional<std::string>& text) override;
  void ShowProgressPage() override;
  void ShowProgress(const common::ProgressStep& step) override;
  void RepaintProgressPage() override;
  void ProcessPendingMessages() override;
  void ShowDirectoryError(const std::string& text) override;
  void ShowErrorBox(const std::string& caption, const std::string& message) override;
  bool ConfirmReplace(const std::string& question) override;
  void ShowSuccessPage() override;
  // Runs one installation for `request`, keeping its result.
  void Install(const InstallRequest& request);

  int currentLanguage_ = 0;
  std::string destDir_;
  std::string groupName_;
  std::string requiredSpaceText_;
  bool readmeAvailable_ = false;
  std::string readmePath_;
  std::string launchPath_;  // the package's launch path, from a completed run
  bool installed_ = false;  // a run reached the success page

  FirstPage first_;
  CustomPage custom_;
  ProgressPage progress_;
  SuccessPage success_;
  MessagePage message_;

  WindowServices services_;
  ui::win32::FormWindow window_;
  bool running_ = false;         // an installation run is in its handler
  bool closeRequested_ = false;  // a close arrived while it ran
  std::optional<InstallResult> lastRun_;
  common::RunLog* log_ = nullptr;
  std::optional<common::AppRegistration> registration_;
  std::string makerFolder_{common::kMakerFolder};  // what a browse appends
  common::WindowTexts texts_;  // the labels' and messages' texts, the vendor's where given
  bool unattended_ = false;    // passive: no choices, no message boxes, closes itself
  // The newest progress step that the bar and its label do not show yet.
  std::optional<common::ProgressStep> pendingStep_;
  // The run's paints and looks at the queue, each at most once a frame.
  ui::win32::FrameClock paintClock_;
  ui::win32::FrameClock messageClock_;
};

}  // namespace setup
