#pragma once
// The removal run: deletes what the manifests beside the uninstaller list, counting down the
// progress window's gauge.

#include <optional>
#include <string>
#include <vector>

#include "common/run/run_log.h"
#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

// The manifests beside the uninstaller: UninstFile.txt read, UninstDir.txt read at its turn, once
// the listed files are gone.
struct InstallationManifests {
  std::string FilesListPath;       // UninstFile.txt
  std::string DirsListPath;        // UninstDir.txt
  std::vector<std::string> Files;  // the lines of UninstFile.txt

  // The gauge's steps: one per line of UninstFile.txt and one for the directories.
  int RemovalSteps() const noexcept { return static_cast<int>(Files.size()) + 1; }
};

// The manifests in `installDir`, UninstFile.txt read; none when either of them is missing. The
// platform's error leaves it when UninstFile.txt cannot be read. Removes nothing.
std::optional<InstallationManifests> ReadInstallationManifests(const std::string& installDir);

// Files: every line of UninstFile.txt that names an existing file inside the allowed roots is
// deleted, the gauge's position counting down from manifests.RemovalSteps() by one per line.
// Directories: every line of UninstDir.txt that names an existing directory inside them is
// removed when empty; then the gauge's position is 0. Both list files are deleted. A line outside
// the allowed roots, or one whose way there passes a link or junction, is passed over; so is one
// that is itself a link or junction, or whose opened file or directory really lies elsewhere:
// each is opened once, judged by where the opened object lies, and deleted through that handle.
// Each line goes to `log` with what became of it, and the system's reason when it stayed. The
// platform's errors (a list that cannot be read) leave the run. The lists' lines are released when
// it returns.
void RemoveInstallation(InstallationManifests manifests, const UninstallerFolders& folders,
                        RemovalView& view, common::RunLog& log);

}  // namespace uninstall
