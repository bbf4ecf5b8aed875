#pragma once
// The product's entry in the installed-apps list, deleted once its files are removed.

#include <string>

#include "common/run/run_log.h"

namespace uninstall {

// Deletes the entry `registrationId` when its InstallLocation names `installDir`, the
// uninstaller's directory; an entry that names another directory belongs to another installation
// of the product and stays. Nothing is done for an empty id (the installer made no entry). What
// it did or left goes to `log`. Raises SystemError when the entry is ours and cannot be deleted.
void RemoveInstalledAppsEntry(const std::string& registrationId, const std::string& installDir,
                              common::RunLog& log);

}  // namespace uninstall
