#pragma once
// Writing and starting the clean-up script, the uninstaller's last act.

#include <optional>
#include <string>

#include "platform/process_start.h"
#include "uninstall/removal_places.h"

namespace uninstall {

// Writes the clean-up script into a new private folder under the temporary directory and starts
// it hidden. Nothing is written or started when there is no temporary directory or no folder can
// be made there. Raises SystemError when the script cannot be written or started.
std::optional<platform::StartedProcess> StartCleanupScript(const RemovalPlaces& places);

}  // namespace uninstall
