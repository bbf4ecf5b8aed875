#pragma once
// What the run knows of its payload before it writes anything: that the compressed resources are
// the bytes the builder wrote, so that the package can then be inflated straight into the files.

#include "common/bytes/bytes.h"
#include "common/bytes/dbcs.h"
#include "setup/engine/installation_run.h"

namespace setup {

// The stored bytes of payload resource `id`. One the system cannot load leaves the installer as
// damaged as one that is missing: an InstallError of a damaged installer.
common::ByteView StoredPayload(const InstallSources& sources, int id);

// Raises an InstallError of a damaged installer unless every compressed resource whose checksum
// the extra record states has the stored size and CRC-32 stated. An installer built before the
// record held checksums, or without a checksum of its package, has its package inflated once
// without keeping it instead: its stream checked to the end and its paths as
// common::CheckPackagePaths checks them, raising what that reading raises.
void CheckPayloadBeforeWriting(const InstallSources& sources, const common::LeadByteSet& leadBytes);

}  // namespace setup
