#pragma once
// Extracting the package's files into the destination directory.

#include <span>

#include "common/format/package_reader.h"
#include "setup/engine/run_context.h"

namespace setup {

// Writes every entry of `files`, in table order, from the package's file data. Each file written
// is one progress step, after which the window processes its pending messages. When an entry's
// directory cannot be created, shows the directory error and raises an InstallError (WriteError,
// already shown) that stops the run: no later entry is written.
void ExtractFiles(common::PackageReader& package, std::span<const common::PackageFileEntry> files,
                  RunContext& run);

}  // namespace setup
