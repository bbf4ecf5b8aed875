#pragma once
// The removal run: deletes what the manifests beside the uninstaller list, counting down the
// progress window's gauge, then shows the finished window.

#include <functional>

#include "uninstall/removal_view.h"
#include "uninstall/uninstaller_folders.h"

namespace uninstall {

enum class RemovalOutcome {
  ManifestsMissing,  // the error box was shown; nothing was removed
  Removed,           // the finished window was shown and closed
};

// Files: every line of UninstFile.txt that names an existing file inside the allowed roots is
// deleted, one gauge step per line. Directories: every line of UninstDir.txt that names an
// existing directory inside them is removed when empty. Both list files are deleted. A line
// outside the allowed roots, or one whose way there passes a link or junction, is passed over.
// `writeCleanupScript` is called once the progress window shows, before anything is removed; an
// error it raises, like the platform's errors (a list that cannot be read), leaves the run.
RemovalOutcome RemoveInstallation(const UninstallerFolders& folders, RemovalView& view,
                                  const std::function<void()>& writeCleanupScript);

}  // namespace uninstall
