#include "setup/engine/destination_access.h"

#include <windows.h>

#include <vector>

#include "platform/directories.h"
#include "platform/errors.h"
#include "platform/file_system.h"

namespace setup {
namespace {

// "C:" names the drive's current directory; its root is meant.
std::string FolderPath(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && folder.back() == ':')
    folder += '\\';
  return folder;
}

bool LetsOthersWrite(const FolderSecurity& security, const std::string& folder,
                     common::FolderRole role) {
  const std::optional<common::FolderAccess> access = security.ReadAccess(folder);
  return !access || common::LetsOthersWrite(*access, role, security.InstallingUserSid());
}

void PrepareExisting(const std::string& destDir, const FolderSecurity& security,
                     common::RunLog& log) {
  if (!LetsOthersWrite(security, destDir, common::FolderRole::Destination)) {
    log.Line("destination keeps its access list: " + destDir);
    return;
  }
  security.ProtectExisting(destDir);
  // Whatever another user put in before the list held stays theirs to change.
  if (!platform::DirectoryIsEmpty(destDir))
    throw platform::SystemError(
        "files appeared in " + destDir + " while its access list was being set",
        ERROR_DIR_NOT_EMPTY);
  log.Line("destination given an access list of its own: " + destDir);
}

}  // namespace

void PrepareDestination(const std::string& destDir, const FolderSecurity& security,
                        const common::LeadByteSet& leadBytes, common::RunLog& log) {
  if (platform::DirectoryExists(destDir)) {
    PrepareExisting(destDir, security, log);
    return;
  }
  // The missing folders, from the destination up to the one below the nearest existing folder.
  std::vector<std::string> missing{destDir};
  std::string existing = FolderPath(common::ParentDirectory(destDir, leadBytes));
  while (!existing.empty() && !platform::DirectoryExists(existing) && existing.back() != '\\') {
    missing.push_back(existing);
    existing = FolderPath(common::ParentDirectory(existing, leadBytes));
  }
  if (existing.empty() || !platform::DirectoryExists(existing) ||
      !LetsOthersWrite(security, existing, common::FolderRole::ParentOfNew)) {
    // No folder to judge (a missing drive), or one that protects what is made in it: as before.
    if (platform::CreateDirectoryWithParents(destDir))
      log.Line("destination made: " + destDir);
    return;
  }
  security.CreateProtected(missing.back());
  log.Line("destination made with an access list of its own: " + missing.back() + " (" + existing +
           " lets other users write)");
  if (missing.size() > 1 && !platform::CreateDirectoryWithParents(destDir))
    platform::ThrowLastError("cannot create " + destDir);
  if (missing.size() > 1)
    log.Line("destination made: " + destDir);
}

}  // namespace setup
