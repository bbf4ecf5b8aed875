#pragma once
// Where the build finds the stub and the uninstaller when the command line names neither: the
// programs of the project's own Windows build, the real ones once they exist, else the test
// stub.

#include <filesystem>

namespace setupkit {

// Raises InputError, saying what to pass, when none of the candidates exists.
std::filesystem::path DefaultStub();
std::filesystem::path DefaultUninstaller(const std::filesystem::path& description);

}  // namespace setupkit
