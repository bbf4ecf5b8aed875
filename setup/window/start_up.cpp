// FormCreate: what the window does when it is made, before the user can click anything.
#include <exception>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/setup_config.h"
#include "common/texts/space_texts.h"
#include "platform/file_writer.h"
#include "setup/window/form1.h"
#include "setup/window/installer_records.h"
#include "ui/jpeg_decode.h"

namespace setup {
namespace {

constexpr char kReadmeFile[] = "Readme.txt";

}  // namespace

void TForm1::FormCreate() {
  const common::SetupConfig config = ReadInstallerConfig(services_.FindResource);
  currentLanguage_ = config.Language;
  ApplyLanguage();

  custom_.ckMenu->SetEnabled(config.StartMenuFlag == 1);
  custom_.ckMenu->SetChecked(config.StartMenuFlag == 1);
  custom_.ckShortCut->SetEnabled(config.DesktopFlag == 1);
  custom_.ckShortCut->SetChecked(config.DesktopFlag == 1);

  destDir_ = config.DefaultDir;
  custom_.eOutDir->SetText(destDir_);
  groupName_ = config.GroupName;

  ReplaceBackgrounds(config.BackgroundFlags);

  requiredSpaceText_ = common::RequiredSpaceText(currentLanguage_, config.RequiredBytes,
                                                 services_.ThousandsSeparator);
  custom_.lbDisk->SetCaption(requiredSpaceText_);
  ShowDiskSpace(destDir_);

  WriteLicenceText();

  // The design is made at 96 pixels per inch: the window, its pages and every control follow
  // the screen, W = ppi x 526 div 96 and H = ppi x 380 div 96. The pages lie stacked at (0, 0)
  // in the design already; the first one shows.
  window_.Model().ScaleToPixelsPerInch(services_.PixelsPerInch());
  ShowPage(*first_.Panel1);
}

// A picture that is missing or cannot be decoded keeps the built-in one: the page stays usable.
void TForm1::ReplaceBackgrounds(const std::array<std::int32_t, 5>& flags) {
  ui::Picture* const images[] = {first_.Image1, custom_.Image2, progress_.Image3, success_.Image4,
                                 message_.Image5};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != 1)
      continue;
    const auto picture =
        services_.FindResource(common::kFirstBackgroundResource + static_cast<int>(i));
    if (!picture)
      continue;
    try {
      images[i]->SetImage(ui::DecodeJpeg(*picture, "replacement page picture"));
    } catch (const std::exception&) {
      // keeps the built-in picture
    }
  }
}

// The licence text goes into a folder of its own, made new under the temporary directory, so
// that no file or link planted there beforehand is replaced or followed. Without a temporary
// directory nothing is written: the current directory of an elevated program may be System32.
void TForm1::WriteLicenceText() {
  readmeAvailable_ = false;
  const std::optional<common::ByteView> resource = services_.FindResource(common::kLicenceResource);
  if (!resource)
    return;
  try {
    const common::Bytes text = common::UnpackResource(*resource);
    const std::optional<std::string> folder = services_.CreateLicenceFolder();
    if (!folder)
      return;
    const std::string path = *folder + "\\" + kReadmeFile;
    platform::WriteNewFile(
        path, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    readmePath_ = path;
    readmeAvailable_ = true;
  } catch (const std::exception&) {
    // a licence that cannot be unpacked or written only leaves the link without a file
  }
}

}  // namespace setup
