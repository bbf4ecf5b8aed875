#include "uninstall/cleanup_script_steps.h"

#include "platform/elevation.h"
#include "uninstall/cleanup_script_file.h"

namespace uninstall {

std::string CleanupScriptSteps::WriteCleanupScript() {
  script_ = uninstall::WriteCleanupScript(folders_, platform::ProcessIsElevated());
  return script_.Path;
}

void CleanupScriptSteps::StartCleanupScript() {
  // The script outlives us; its handle is closed here, which does not stop it.
  (void)uninstall::StartCleanupScript(script_);
}

}  // namespace uninstall
