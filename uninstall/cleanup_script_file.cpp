/*
 * Prepares and launches the batch that finishes the uninstall. WriteCleanupScript picks a parent,
 * makes a new folder there, holds it and writes the script; StartCleanupScript checks that hold
 * and runs the file. The WrittenCleanupScript passed between them carries the path and the hold,
 * so writing must come first, and one written script starts only once.
 */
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

std::optional<std::string> CleanupScriptParent(bool elevated) {
  return elevated ? platform::SystemTempDirectory() : platform::TempDirectory();
}

WrittenCleanupScript WriteCleanupScript(const UninstallerFolders& folders, bool elevated) {
  const std::optional<std::string> parent = CleanupScriptParent(elevated);
  if (!parent) {
    throw platform::SystemError(
        elevated ? "cannot write the clean-up script: the Windows directory has no Temp folder"
                 : "cannot write the clean-up script: the system names no temporary directory "
                   "that exists",
        ERROR_PATH_NOT_FOUND);
  }
  constexpr char kPrefix[] = "unInstall-";
  // Only the elevated call is given the parent; the other takes just the prefix, so there *parent
  // serves for the check above and the error text.
  const std::optional<std::string> scriptFolder =
      elevated ? platform::CreateAdministratorsFolder(*parent, kPrefix)
               : platform::CreatePrivateTempFolder(kPrefix);
  if (!scriptFolder)
    platform::ThrowLastError("cannot make a folder for the clean-up script in " + *parent);
  // Held before the script goes in, so the later StillInPlace check covers the time of writing
  // too.
  auto held = std::make_unique<platform::HeldFolder>(*scriptFolder);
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
  return {.Path = scriptPath, .Folder = std::move(held)};
}

platform::StartedProcess StartCleanupScript(WrittenCleanupScript& script) {
  // An empty Folder, from a script never written or already started, is refused with the same
  // error.
  if (!script.Folder || !script.Folder->StillInPlace()) {
    throw platform::SystemError("cannot start the clean-up script " + script.Path +
                                    ": its folder was moved or replaced after it was written",
                                ERROR_FILE_INVALID);
  }
  // If this throws, the reset below is not reached and the caller's script keeps its hold.
  platform::StartedProcess started = platform::StartHiddenBatch(script.Path);
  // The command processor has the script now; its last command removes the folder.
  script.Folder.reset();
  return started;
}

}  // namespace uninstall
