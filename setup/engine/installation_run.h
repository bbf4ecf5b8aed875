#pragma once
// The installation run: what the install buttons do, from the destination checks to the success
// page.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"
#include "common/format/extra_record.h"
#include "common/format/installer_layout.h"
#include "common/run/run_log.h"
#include "common/texts/window_texts.h"
#include "platform/child_process.h"
#include "platform/registry.h"
#include "setup/engine/create_shortcut.h"
#include "setup/engine/destination_access.h"
#include "setup/engine/destination_checks.h"
#include "setup/engine/failure_kind.h"
#include "setup/engine/install_view.h"
#include "setup/engine/installed_version.h"

namespace setup {

// The bytes of a payload resource by id; raises an error when there is none.
using ResourceLookup = std::function<common::ByteView(int id)>;
// The bytes free to the user on the drive of a destination; nothing when the system cannot say.
using FreeSpaceLookup = std::function<std::optional<std::uint64_t>(const std::string& destDir)>;
// Writes the installed-apps entry `id` with its values; raises SystemError when it cannot.
using EntryWriter =
    std::function<void(const std::string& id, const std::vector<platform::RegistryValue>&)>;

// The free space of a destination's drive: the drive letter's volume (C to Z), else nothing.
std::optional<std::uint64_t> SystemFreeSpace(const std::string& destDir);

struct InstallRequest {
  std::string DestinationText;  // as typed in the destination box
  int Language = 0;             // 0 English, 1 Simplified, 2 Traditional Chinese
  bool StartMenuShortcuts = false;
  bool DesktopShortcuts = false;
  // The start-menu group folder, one folder inside the programs menu; may be empty. With
  // start-menu shortcuts asked for, one that is no single folder name is an error raised before
  // anything is written.
  std::string GroupName;
  // The product's installed-apps entry, written after the manifests; nothing writes none. A
  // version of the product already registered under its Id is removed first, once the view
  // confirms it; its folder is then accepted as the destination although it is not empty.
  std::optional<common::AppRegistration> Registration;
  // Refuse, before anything is written, a destination whose drive has less room than the
  // unwrapped package and uninstaller: the unattended runs, where no one reads a later error.
  bool CheckFreeSpace = false;
  // The texts of the run's messages and boxes: the vendor's where the installer carries them.
  common::WindowTexts Texts;
};

// Where the run takes its payload and the shell's folders from.
struct InstallSources {
  ResourceLookup Resources;
  SpecialFolderLookup Folders;
  FreeSpaceLookup FreeSpace = SystemFreeSpace;
  EntryWriter WriteEntry = platform::WriteUninstallEntry;
  FolderSecurity Security = {};
  // Where an installed version of the product is looked up, how its uninstaller runs, and how
  // long its folder may take to empty once the uninstaller has ended.
  EntryStringLookup ReadEntry = platform::ReadUninstallEntryString;
  UninstallerRunner RunUninstaller = platform::RunHiddenAndWait;
  std::chrono::milliseconds RemovalWait{30000};

  // The running module's resources and the system's special folders.
  static InstallSources System();
};

enum class InstallOutcome {
  Rejected,   // the destination was refused, or the update declined; nothing was written
  Completed,  // the success page shows
  Failed,     // an error stopped the run; its box was shown and what was written stays
};

struct InstallResult {
  InstallOutcome Outcome = InstallOutcome::Rejected;
  // Why the run did not complete: None when it completed, RefusedDestination when it was
  // rejected, the kind of the error that stopped it when it failed.
  FailureKind Failure = FailureKind::RefusedDestination;
  DestinationRefusal Refusal = DestinationRefusal::None;  // why, when it was rejected
  std::string DestDir;                                    // the destination as trimmed
  std::string LaunchPath;                                 // the package's launch path, once read
};

// Runs one installation, reporting to `view` and writing each step to `log`. Errors do not leave
// it: one that stops the run is shown in the error box of the request's language, its kind is
// the result's Failure, and the manifests list what was written before it, so that the
// uninstaller can remove a failed installation.
InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view, common::RunLog& log);
InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view);

}  // namespace setup
