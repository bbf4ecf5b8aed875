#include "uninstall/cleanup_script_file.h"

#include <windows.h>

#include <optional>

#include "common/format/installer_layout.h"
#include "common/paths/removal_scope.h"
#include "common/run/cleanup_script.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/system_paths.h"

namespace uninstall {

std::string WriteCleanupScript(const UninstallerFolders& folders) {
  const std::optional<std::string> temp = platform::TempDirectory();
  if (!temp) {
    throw platform::SystemError(
        "cannot write the clean-up script: the system names no temporary directory that exists",
        ERROR_PATH_NOT_FOUND);
  }
  const std::optional<std::string> scriptFolder = platform::CreatePrivateTempFolder("unInstall-");
  if (!scriptFolder)
    platform::ThrowLastError("cannot make a folder for the clean-up script in " + *temp);
  const common::CleanupScript script{
      .InstallDir = folders.InstallDir,
      .ScriptFolder = *scriptFolder + "\\",
      .CommandProcessor = platform::CommandProcessorPath(),
      .AnsiCodePage = GetACP(),
      .RemoveInstallDir = common::MayRemoveInstallDir(
          folders.InstallDir, platform::FileExists(folders.InstallDir + common::kUninstallerFile),
          folders.ProtectedFolders, platform::AnsiLeadBytes())};
  const std::string scriptPath = script.ScriptFolder + common::kCleanupScriptFile;
  platform::WriteNewFile(scriptPath, common::CleanupScriptText(script));
  return scriptPath;
}

platform::StartedProcess StartCleanupScript(const std::string& scriptPath) {
  return platform::StartHiddenBatch(scriptPath);
}

}  // namespace uninstall
