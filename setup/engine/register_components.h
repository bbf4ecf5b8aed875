#pragma once
// Registering the components: the DLLs of the package's component list register themselves.

#include <string>

#include "common/format/package_reader.h"
#include "common/run/run_log.h"

namespace setup {

// Reads the component list, registers each component from `destDir` in package order, whatever
// the others did, and writes every one of their full paths to dll.txt in `destDir`.
// Each registration's result goes to `log`.
void RegisterComponents(common::PackageReader& package, const std::string& destDir,
                        common::RunLog& log);

}  // namespace setup
