#pragma once
// Where the build finds the installer stub and the uninstaller when the command line names
// neither: beside the setupkit program, in the layout that `cmake --install` makes
// (<prefix>/bin/setupkit, <prefix>/share/setupkit/setup.exe and unInstall.exe), or, in the
// build folder, right beside setupkit, where the native build links the Windows build's
// programs. The test stub is never taken unless it is named.

#include <filesystem>
#include <vector>

namespace setupkit {

// Where a program that setupkit carries is looked for, in order, given the folder of setupkit.
std::vector<std::filesystem::path> CarriedProgramFolders(
    const std::filesystem::path& programFolder);

// The first of CarriedProgramFolders holding the installer stub setup.exe, or the uninstaller
// unInstall.exe. Raise InputError, saying every place looked at and what to pass instead, when
// none holds it.
std::filesystem::path DefaultStub(const std::filesystem::path& programFolder);
std::filesystem::path DefaultUninstaller(const std::filesystem::path& programFolder,
                                         const std::filesystem::path& description);

// A support file setupkit runs (prefix_state.sh), found in CarriedProgramFolders as the carried
// programs are; InputError saying where it looked when it is in none.
std::filesystem::path DefaultSupportFile(const std::filesystem::path& programFolder,
                                         const char* name);

}  // namespace setupkit
