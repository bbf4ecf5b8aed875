#pragma once
// Access lists of folders: read into the portable form that decides whether a destination needs
// a list of its own, and the protected list given to one.

#include <optional>
#include <string>

#include "common/run/folder_access.h"

namespace platform {

// The owner and access list of the folder `path` (not followed when it is a link); nothing when
// the system cannot read them.
std::optional<common::FolderAccess> ReadFolderAccess(const std::string& path);

// The owner and access list a security descriptor string states; nothing when it is no valid
// one. Lets a test judge the lists real systems give their folders.
std::optional<common::FolderAccess> FolderAccessFromSddl(const std::string& sddl);

// The security identifier of the user this process runs as, in string form; "" when unknown.
std::string ProcessUserSid();

// Creates the directory `path`, whose parent exists, with common::kProtectedDestinationSddl from
// its first moment, so that nothing can be put into it before the list holds. Raises SystemError
// naming the folder when it cannot be created.
void CreateProtectedDirectory(const std::string& path);

// Gives the existing directory `path` the administrators as owner and
// common::kProtectedDestinationSddl, through a handle that refuses a link or junction in its
// place. Raises SystemError naming the folder when it cannot.
void ProtectExistingDirectory(const std::string& path);

}  // namespace platform
