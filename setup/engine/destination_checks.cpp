#include "setup/engine/destination_checks.h"

#include "common/paths/path_rules.h"
#include "common/texts/install_messages.h"
#include "platform/file_system.h"

namespace setup {

DestinationCheck CheckDestination(const std::string& typedText, int language,
                                  const std::optional<common::InstallReach>& reach,
                                  const common::LeadByteSet& leadBytes) {
  DestinationCheck check;
  check.DestDir = typedText;
  common::TrimPathTail(check.DestDir, leadBytes);
  // A destination too long for the package's paths would fail part-way through the files: it is
  // refused as invalid before anything is written.
  if (!common::IsValidDestination(check.DestDir) ||
      (reach && !common::DestinationLeavesRoom(check.DestDir, *reach, leadBytes))) {
    check.Message = common::InvalidDestinationMessage();
  } else if (!platform::DirectoryIsEmpty(check.DestDir)) {
    check.Message = common::NotEmptyMessage(language, check.DestDir);
  } else {
    check.Accepted = true;
  }
  return check;
}

}  // namespace setup
