#include "uninstall/uninstaller_run.h"

#include <optional>
#include <utility>

#include "uninstall/remove_installation.h"

namespace uninstall {

RemovalOutcome RunConfirmedRemoval(const UninstallerFolders& folders, UninstallerSteps& steps) {
  std::optional<InstallationManifests> manifests = ReadInstallationManifests(folders.InstallDir);
  if (!manifests) {
    steps.ShowManifestsMissing();
    return RemovalOutcome::ManifestsMissing;
  }
  steps.ShowProgressWindow(manifests->RemovalSteps());
  steps.WriteCleanupScript();
  RemoveInstallation(std::move(*manifests), folders, steps);
  steps.CloseProgressWindow();
  steps.ShowFinishedWindow();
  steps.StartCleanupScript();
  return RemovalOutcome::Removed;
}

}  // namespace uninstall
