/*
 * Goes through the package's shortcut records in order, writes each record's icon and asks the
 * maker for a start-menu link, a desktop link or both, then adds the uninstall link. The run's
 * InstalledFiles list ties the steps together: icons are appended to it here, and a shortcut
 * counts as made only if the list grew during the maker's call.
 */
#include "setup/engine/shortcut_section.h"

#include "common/format/installer_layout.h"
#include "common/texts/localized_texts.h"
#include "platform/file_writer.h"
#include "platform/shell_folders.h"

namespace setup {
namespace {

// Returns the icon's path, or an empty string when the record has no icon. A record without one
// still uses up its number: if only the second of three has none, the files are 1.ico and 3.ico.
// The file is listed and its bytes counted only once the write has returned.
std::string WriteIconFile(const common::ShortcutRecord& record, std::int32_t number,
                          RunContext& run) {
  if (record.Icon.empty())
    return {};
  const std::string path = run.DestDir + "\\" + std::to_string(number) + ".ico";
  platform::WriteWholeFile(path, record.Icon);
  run.BytesWritten += record.Icon.size();
  run.Log.Line("icon written: " + path + " (" + std::to_string(record.Icon.size()) + " bytes)");
  run.Lists.InstalledFiles.push_back(path);
  return path;
}

// Makes one shortcut and logs what came of it: the file made, or that none was.
void MakeShortcut(ShortcutMaker& maker, const ShortcutRequest& request, RunContext& run) {
  const std::string where = request.FolderId == platform::kDesktopFolder ? "desktop" : "start menu";
  // Taken before the call, because back() would otherwise name an earlier file when Create adds
  // nothing.
  const std::size_t listed = run.Lists.InstalledFiles.size();
  if (maker.Create(request) && run.Lists.InstalledFiles.size() > listed) {
    run.Log.Line("shortcut made (" + where + "): " + run.Lists.InstalledFiles.back());
  } else {
    run.Log.Line("shortcut not made (" + where + "): " + request.LinkName + " to " +
                 request.Target);
  }
}

}  // namespace

void InstallShortcuts(common::PackageReader& package, const ShortcutChoices& choices,
                      ShortcutMaker& maker, RunContext& run) {
  const bool any = choices.StartMenu || choices.Desktop;
  const std::int32_t count = package.ReadShortcutCount();
  for (std::int32_t number = 1; number <= count; ++number) {
    // Read even when no shortcut is wanted, so that the package's shortcut section is still passed
    // over.
    const common::ShortcutRecord record = package.ReadShortcut(number);
    if (!any)
      continue;
    // The icon is written once, while the request is built, and both shortcuts below use its path.
    ShortcutRequest request{.DestDir = run.DestDir,
                            .Target = record.Target,
                            .LinkName = record.LinkName,
                            .IconPath = WriteIconFile(record, number, run),
                            .Group = {},
                            .FolderId = 0,
                            .Kind = record.Kind};
    // Whether a shortcut was made is not looked at: a missing one does not stop the run.
    if (choices.StartMenu) {
      request.Group = choices.GroupName;
      request.FolderId = platform::kProgramsFolder;
      MakeShortcut(maker, request, run);
    }
    if (choices.Desktop) {
      // The request may have just served the start menu, and its group must not carry over to the
      // desktop link.
      request.Group.clear();
      request.FolderId = platform::kDesktopFolder;
      MakeShortcut(maker, request, run);
    }
  }
  const auto uninstallName =
      common::LocalizedText(common::TextId::UninstallShortcutName, run.Language);
  // A desktop-only choice gets no uninstall link, nor does a language without a text for its name.
  if (choices.StartMenu && uninstallName) {
    MakeShortcut(maker,
                 {.DestDir = run.DestDir,
                  .Target = std::string("\\") + common::kUninstallerFile,
                  .LinkName = std::string(*uninstallName),
                  .IconPath = {},
                  .Group = choices.GroupName,
                  .FolderId = platform::kProgramsFolder,
                  .Kind = common::kShellLink},
                 run);
  }
}

}  // namespace setup
