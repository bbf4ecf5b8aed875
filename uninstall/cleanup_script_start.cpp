/*
 * Makes a private temporary folder, writes the clean-up script there and starts it, all in one
 * call. A missing folder ends it early with an empty result, before anything is written.
 */
#include "uninstall/cleanup_script_start.h"

#include <windows.h>

#include "common/cleanup_script.h"
#include "common/installer_layout.h"
#include "common/removal_scope.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/system_paths.h"

namespace uninstall {

std::optional<platform::StartedProcess> StartCleanupScript(const RemovalPlaces& places) {
  const std::optional<std::string> folder = platform::CreatePrivateTempFolder("unInstall-");
  if (!folder)
    return std::nullopt;
  const common::CleanupScript script{
      .InstallDir = places.InstallDir,
      .ScriptFolder = *folder + "\\",
      .CommandProcessor = platform::CommandProcessorPath(),
      .AnsiCodePage = GetACP(),
      .RemoveInstallDir = common::MayRemoveInstallDir(
          places.InstallDir, platform::FileExists(places.InstallDir + common::kUninstallerFile),
          places.ProtectedFolders, platform::AnsiLeadBytes())};
  const std::string scriptPath = script.ScriptFolder + common::kCleanupScriptFile;
  platform::WriteNewFile(scriptPath, common::CleanupScriptText(script));
  return platform::StartHiddenBatch(scriptPath);
}

}  // namespace uninstall
