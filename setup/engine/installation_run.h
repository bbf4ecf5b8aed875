#pragma once
// The installation run: what the install buttons do, from the destination checks to the success
// page.

#include <functional>
#include <string>

#include "common/bytes/bytes.h"
#include "common/format/installer_layout.h"
#include "setup/engine/create_shortcut.h"
#include "setup/engine/failure_kind.h"
#include "setup/engine/install_view.h"

namespace setup {

// The bytes of a payload resource by id; raises an error when there is none.
using ResourceLookup = std::function<common::ByteView(int id)>;

struct InstallRequest {
  std::string DestinationText;  // as typed in the destination box
  int Language = 0;             // 0 English, 1 Simplified, 2 Traditional Chinese
  bool StartMenuShortcuts = false;
  bool DesktopShortcuts = false;
  // The start-menu group folder, one folder inside the programs menu; may be empty. With
  // start-menu shortcuts asked for, one that is no single folder name is an error raised before
  // anything is written.
  std::string GroupName;
};

// Where the run takes its payload and the shell's folders from.
struct InstallSources {
  ResourceLookup Resources;
  SpecialFolderLookup Folders;

  // The running module's resources and the system's special folders.
  static InstallSources System();
};

enum class InstallOutcome {
  Rejected,   // the destination was refused; nothing was written
  Completed,  // the success page shows
  Failed,     // an error stopped the run; its box was shown and what was written stays
};

struct InstallResult {
  InstallOutcome Outcome = InstallOutcome::Rejected;
  // Why the run did not complete: None when it completed, RefusedDestination when it was
  // rejected, the kind of the error that stopped it when it failed.
  FailureKind Failure = FailureKind::RefusedDestination;
  std::string DestDir;     // the destination as trimmed
  std::string LaunchPath;  // the package's launch path, once read
};

// Runs one installation, reporting to `view`. Errors do not leave it: one that stops the run is
// shown in the error box of the request's language, and its kind is the result's Failure.
InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view);

}  // namespace setup
