#include "uninstall/remove_installation.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/format/installer_layout.h"
#include "common/format/manifest_list.h"
#include "common/paths/path_rules.h"
#include "common/paths/removal_scope.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_reader.h"
#include "platform/file_system.h"
#include "platform/handle_deletion.h"

namespace uninstall {
namespace {

class RemovalGuard {
 public:
  // The roots as given, and where each of them really is when links lead there: an opened
  // object's final path must lie below one of these.
  explicit RemovalGuard(const UninstallerFolders& folders)
      : roots_(folders.AllowedRoots),
        finalRoots_(folders.AllowedRoots),
        leadBytes_(platform::AnsiLeadBytes()) {
    for (const auto& root : roots_) {
      std::string finalPath = platform::FinalDirectoryPath(root.Path);
      if (!finalPath.empty())
        finalRoots_.push_back({std::move(finalPath), root.Kind});
    }
  }

  // Whether `line` may be removed: inside an allowed root, and no folder between the root and
  // the named file or directory is a link or junction that could lead out of it.
  bool MayRemove(const std::string& line, common::ListedEntry entry) const {
    if (!common::IsAllowedRemovalPath(line, entry, roots_, leadBytes_))
      return false;
    std::string trimmedLine = line;
    common::TrimPathTail(trimmedLine, leadBytes_);
    for (const auto& root : roots_) {
      if (!common::IsSameOrInside(line, root.Path, leadBytes_))
        continue;
      std::string trimmedRoot = root.Path;
      common::TrimPathTail(trimmedRoot, leadBytes_);
      for (auto it = common::Characters(trimmedLine, leadBytes_).begin();
           it.Offset() < trimmedLine.size(); ++it) {
        if (it.Offset() > trimmedRoot.size() && *it == "\\" &&
            platform::IsReparsePoint(trimmedLine.substr(0, it.Offset())))
          return false;
      }
      return true;
    }
    return false;
  }

  // Deletes `line` through a handle, when the object it opens lies where `line` may be removed.
  platform::Deletion Delete(const std::string& line, common::ListedEntry entry) const {
    return platform::DeleteThroughHandle(
        line, entry == common::ListedEntry::Directory, [&](const std::string& finalPath) {
          return common::IsAllowedRemovalPath(finalPath, entry, finalRoots_, leadBytes_);
        });
  }

 private:
  const std::vector<common::RemovalRoot>& roots_;
  std::vector<common::RemovalRoot> finalRoots_;
  common::LeadByteSet leadBytes_;
};

std::vector<std::string> ReadList(const std::string& path) {
  return common::ParseManifestList(platform::ReadWholeFile(path));
}

constexpr char kOutsideAllowedRoots[] =
    "not inside the installation directory or the shortcut folders, or reached through a link";

// The log line of a removal the system was asked for: "deleted file PATH", or "kept file PATH:
// REASON (error N)" with the system's reason; `error` is the system's last error after a failure.
void LogRemoval(common::RunLog& log, bool removed, unsigned long error, std::string_view done,
                std::string_view notDone, const std::string& path) {
  if (removed) {
    log.Line(std::string(done) + ' ' + path);
    return;
  }
  log.Line(std::string(notDone) + ' ' + path + ": " + platform::SystemMessage(error) + " (error " +
           std::to_string(error) + ")");
}

void DeleteFileLogged(const std::string& path, common::RunLog& log) {
  const bool deleted = platform::DeleteFileAt(path);
  LogRemoval(log, deleted, deleted ? 0 : GetLastError(), "deleted file", "kept file", path);
}

// Removes a listed file or directory through the guard and logs what became of it.
void RemoveListed(const RemovalGuard& guard, const std::string& line, common::ListedEntry entry,
                  common::RunLog& log) {
  const bool isFile = entry == common::ListedEntry::File;
  const std::string kind = isFile ? "file" : "directory";
  if (!guard.MayRemove(line, entry)) {
    log.Line("passed over " + kind + " " + line + ": " + kOutsideAllowedRoots);
    return;
  }
  const platform::Deletion deletion = guard.Delete(line, entry);
  switch (deletion.Outcome) {
    case platform::DeletionOutcome::Deleted:
    case platform::DeletionOutcome::Failed:
      LogRemoval(log, deletion.Outcome == platform::DeletionOutcome::Deleted, deletion.Error,
                 isFile ? "deleted file" : "removed directory",
                 isFile ? "kept file" : "left directory", line);
      return;
    case platform::DeletionOutcome::Missing:
      log.Line("passed over " + kind + " " + line + ": no such " + kind);
      return;
    case platform::DeletionOutcome::Refused:
      log.Line("passed over " + kind + " " + line + ": " + kOutsideAllowedRoots);
      return;
  }
}

}  // namespace

std::optional<InstallationManifests> ReadInstallationManifests(const std::string& installDir) {
  const std::string filesList = installDir + common::kInstalledFilesManifest;
  const std::string dirsList = installDir + common::kCreatedDirsManifest;
  if (!platform::FileExists(filesList) || !platform::FileExists(dirsList))
    return std::nullopt;
  return InstallationManifests{
      .FilesListPath = filesList, .DirsListPath = dirsList, .Files = ReadList(filesList)};
}

void RemoveInstallation(InstallationManifests manifests, const UninstallerFolders& folders,
                        RemovalView& view, common::RunLog& log) {
  const RemovalGuard guard(folders);
  int position = manifests.RemovalSteps();
  for (const auto& file : manifests.Files) {
    // A file that cannot be deleted stays; the installation directory's goes with the script.
    RemoveListed(guard, file, common::ListedEntry::File, log);
    view.ShowProgress(--position);
  }
  DeleteFileLogged(manifests.FilesListPath, log);

  // Top to bottom without recursion: only directories empty at their turn go.
  for (const auto& dir : ReadList(manifests.DirsListPath))
    RemoveListed(guard, dir, common::ListedEntry::Directory, log);
  view.SetProgressPosition(--position);
  DeleteFileLogged(manifests.DirsListPath, log);
}

}  // namespace uninstall
