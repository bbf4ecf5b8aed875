#pragma once
// The records an installer reads from its own resources before it shows anything: the
// configuration record, and the extra record where the builder wrote one.

#include <functional>
#include <optional>

#include "common/bytes/bytes.h"
#include "common/bytes/error.h"
#include "common/format/extra_record.h"
#include "common/format/setup_config.h"

namespace setup {

// The installer cannot start: a record of its own is missing, cut short or damaged.
class StartupError : public common::Error {
 public:
  using common::Error::Error;
};

// The bytes of payload resource `id`, or nothing when the installer lacks it.
using OptionalResourceLookup = std::function<std::optional<common::ByteView>(int id)>;

// The configuration record; raises StartupError when it is missing or cannot be read.
common::SetupConfig ReadInstallerConfig(const OptionalResourceLookup& findResource);

// The extra record, empty when the installer carries none; raises StartupError when it is there
// and cannot be read.
common::ExtraRecord ReadInstallerExtras(const OptionalResourceLookup& findResource);

}  // namespace setup
