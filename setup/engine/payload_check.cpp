#include "setup/engine/payload_check.h"

#include <optional>
#include <vector>

#include "common/bytes/errors.h"
#include "common/format/extra_record.h"
#include "common/format/package_reader.h"
#include "platform/errors.h"
#include "setup/engine/inflating_source.h"
#include "setup/engine/install_error.h"

namespace setup {
namespace {

// The checksums the extra record states; nothing for an installer without them.
std::optional<std::vector<common::ResourceChecksum>> StatedChecksums(
    const InstallSources& sources) {
  common::ByteView record;
  try {
    record = sources.Resources(common::kExtraResource);
  } catch (const std::exception&) {
    // None, or one the system cannot load: the package is then read through instead, and the
    // window has refused a record it could not read at start-up already.
    return std::nullopt;
  }
  try {
    return common::ReadExtraRecord(record).Checksums;
  } catch (const common::ReadError& error) {
    throw InstallError(FailureKind::DamagedInstaller,
                       std::string("This installer is damaged: its extra record cannot be read (") +
                           error.what() + ").");
  }
}

}  // namespace

common::ByteView StoredPayload(const InstallSources& sources, int id) {
  try {
    return sources.Resources(id);
  } catch (const platform::SystemError& error) {
    throw InstallError(FailureKind::DamagedInstaller, error.what());
  }
}

void CheckPayloadBeforeWriting(const InstallSources& sources,
                               const common::LeadByteSet& leadBytes) {
  bool packageChecked = false;
  for (const common::ResourceChecksum& stated :
       StatedChecksums(sources).value_or(std::vector<common::ResourceChecksum>{})) {
    std::optional<common::ByteView> stored;
    try {
      stored = sources.Resources(stated.Resource);
    } catch (const platform::ResourceNotFoundError&) {
      // Named as missing below.
    } catch (const platform::SystemError& error) {
      throw InstallError(FailureKind::DamagedInstaller, error.what());
    }
    if (const auto mismatch = common::ChecksumMismatch(stated, stored ? &*stored : nullptr))
      throw InstallError(FailureKind::DamagedInstaller, "This installer is damaged: " + *mismatch);
    packageChecked = packageChecked || stated.Resource == common::kPackageResource;
  }
  if (packageChecked)
    return;
  // Without its checksum the package is read through once, on two cores as when installing.
  InflatingSource source(StoredPayload(sources, common::kPackageResource));
  common::PackageReader reader(source, source.length(), leadBytes);
  common::CheckPackagePaths(reader);
}

}  // namespace setup
