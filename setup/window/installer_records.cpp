/*
 * Both functions look a record up through the caller's findResource and parse it, and turn any
 * std::exception from the parser into a StartupError whose text carries the cause. They differ
 * when the record is absent: without a configuration record the installer cannot start, while a
 * missing extra record is an empty one.
 */
#include "setup/window/installer_records.h"

#include <exception>
#include <string>

#include "common/format/installer_layout.h"
#include "common/paths/relative_path.h"
#include "platform/code_page.h"

namespace setup {

common::SetupConfig ReadInstallerConfig(const OptionalResourceLookup& findResource) {
  const std::optional<common::ByteView> record = findResource(common::kConfigResource);
  // Thrown ahead of the try block, so that the catch below does not wrap it in the text for an
  // unreadable record.
  if (!record)
    throw StartupError("This installer is damaged: its configuration record is missing.");
  try {
    return common::ReadSetupConfig(*record);
  } catch (const std::exception& error) {
    throw StartupError(std::string("This installer is damaged: its configuration record cannot "
                                   "be read (") +
                       error.what() + ").");
  }
}

common::ExtraRecord ReadInstallerExtras(const OptionalResourceLookup& findResource) {
  const std::optional<common::ByteView> record = findResource(common::kExtraResource);
  if (!record)
    return {};
  // The folder name check sits inside the try as well: a bad name is reported as an unreadable
  // extra record.
  try {
    common::ExtraRecord extras = common::ReadExtraRecord(*record);
    // A browse appends the maker folder to the chosen folder: one name, never a way out of it.
    if (extras.Brand && extras.Brand->MakerFolder)
      common::CheckSingleName(*extras.Brand->MakerFolder, "the maker folder",
                              platform::AnsiLeadBytes());
    return extras;
  } catch (const std::exception& error) {
    throw StartupError(std::string("This installer is damaged: its extra record cannot be read (") +
                       error.what() + ").");
  }
}

}  // namespace setup
