#pragma once
// Registering the components: the DLLs of the package's component list register themselves.

#include "common/format/package_reader.h"
#include "setup/engine/run_context.h"

namespace setup {

// Reads the component list, registers each component from the run's destination in package
// order, whatever the others did, and writes every one of their full paths to dll.txt there.
// Each registration's result goes to the run's log; the window keeps its messages flowing while
// a component registers.
void RegisterComponents(common::PackageReader& package, RunContext& run);

}  // namespace setup
