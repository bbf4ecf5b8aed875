#pragma once
// The folder of the running setupkit program, where the carried programs are looked for.

#include <filesystem>

namespace setupkit {

// The folder that holds the running setupkit program, links resolved.
std::filesystem::path RunningProgramFolder();

}  // namespace setupkit
