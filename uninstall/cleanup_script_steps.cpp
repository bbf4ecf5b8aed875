#include "uninstall/cleanup_script_steps.h"

#include "uninstall/cleanup_script_file.h"

namespace uninstall {

std::string CleanupScriptSteps::WriteCleanupScript() {
  scriptPath_ = uninstall::WriteCleanupScript(folders_);
  return scriptPath_;
}

void CleanupScriptSteps::StartCleanupScript() {
  // The script outlives us; its handle is closed here, which does not stop it.
  (void)uninstall::StartCleanupScript(scriptPath_);
}

}  // namespace uninstall
