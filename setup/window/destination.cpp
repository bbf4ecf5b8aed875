// The destination on the custom page: the browse button and the space figures of lbDisk.
#include "common/paths/path_rules.h"
#include "common/texts/space_texts.h"
#include "common/texts/window_texts.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "setup/window/form1.h"

namespace setup {

void TForm1::bOutDirClick() {
  // Any other language index asks in Simplified Chinese.
  const std::string prompt =
      texts_.TextOrSimplified(common::TextRole::FolderPrompt, currentLanguage_);
  const std::string chosen = services_.BrowseForFolder(window_.Handle(), prompt);
  if (chosen.empty() || !platform::DirectoryExists(chosen))
    return;
  destDir_ = common::WithMakerFolder(chosen, makerFolder_, platform::AnsiLeadBytes());
  custom_.eOutDir->SetText(destDir_);
  ShowDiskSpace(destDir_);
}

// Without a drive letter or a text for the language, the caption keeps its previous figures.
void TForm1::ShowDiskSpace(const std::string& path) {
  const std::optional<char> drive = common::SpaceDriveLetter(path);
  if (!drive)
    return;
  const platform::DriveSpace space = services_.DriveSpace(*drive);
  if (const auto text = common::DiskSpaceText(currentLanguage_, requiredSpaceText_, space.Total,
                                              space.Free, services_.ThousandsSeparator))
    custom_.lbDisk->SetCaption(*text);
}

// Takes the folder as given, without the existence check and maker folder of the browse button.
void TForm1::SetDefaultDestination(const std::string& dir) {
  destDir_ = dir;
  custom_.eOutDir->SetText(destDir_);
  ShowDiskSpace(destDir_);
}

}  // namespace setup
