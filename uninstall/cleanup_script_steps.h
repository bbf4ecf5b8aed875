#pragma once
// The clean-up script's steps as the running program takes them, in a window run and a silent
// run alike: the script written into a folder of its own (under the Windows directory's Temp when
// the uninstaller runs elevated, else under the user's temporary directory), held open until it is
// started hidden as the run's last act.

#include <string>

#include "uninstall/cleanup_script_file.h"
#include "uninstall/uninstaller_folders.h"
#include "uninstall/uninstaller_run.h"

namespace uninstall {

class CleanupScriptSteps : public UninstallerSteps {
 public:
  explicit CleanupScriptSteps(const UninstallerFolders& folders) : folders_(folders) {}

  std::string WriteCleanupScript() override;
  void StartCleanupScript() override;

 private:
  const UninstallerFolders& folders_;
  WrittenCleanupScript script_;
};

}  // namespace uninstall
