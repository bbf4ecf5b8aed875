#pragma once
// The destination's access list, settled before the first file is written. The installer runs
// as administrator and then loads, runs and has the administrator run what it installs: where
// ordinary users may write into the destination, one of them could swap a component the moment
// it is written. A destination that the run makes, or an existing empty one it is given, gets a
// protected list of its own when its place lets others write; one under a folder that already
// protects it (Program Files) keeps the list it inherits.

#include <functional>
#include <optional>
#include <string>

#include "common/bytes/dbcs.h"
#include "common/run/folder_access.h"
#include "common/run/run_log.h"
#include "platform/folder_security.h"

namespace setup {

// How the run reads and sets folders' access lists: the system's unless a test says otherwise.
struct FolderSecurity {
  std::function<std::optional<common::FolderAccess>(const std::string& folder)> ReadAccess =
      platform::ReadFolderAccess;
  // Makes the one folder, whose parent exists, with the protected list from its first moment.
  std::function<void(const std::string& folder)> CreateProtected =
      platform::CreateProtectedDirectory;
  // Gives an existing folder the administrators as owner and the protected list.
  std::function<void(const std::string& folder)> ProtectExisting =
      platform::ProtectExistingDirectory;
  // The user this run belongs to, trusted as the owner of folders it made earlier.
  std::function<std::string()> InstallingUserSid = platform::ProcessUserSid;
};

// Makes `destDir` ("X:\...", no trailing separator) exist with the access list its place calls
// for, and logs what it did:
// - missing: the nearest existing folder above it is judged (common::LetsOthersWrite, as a
//   parent); when others may write there, the topmost missing folder is created protected and
//   the rest below it inherit; otherwise every missing folder is made as before, and a failure
//   shows when the first file cannot be written;
// - existing (and empty, as the destination checks made sure): judged itself; when others may
//   write there it is protected, and must still be empty afterwards.
// A list that cannot be read counts as one that lets others write. Raises SystemError naming the
// folder when a protected folder cannot be made (also when something took its name first) or
// protected, or when files appeared in an existing one before its list held.
void PrepareDestination(const std::string& destDir, const FolderSecurity& security,
                        const common::LeadByteSet& leadBytes, common::RunLog& log);

}  // namespace setup
