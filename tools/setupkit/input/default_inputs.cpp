/*
 * Looks for a program or support file in the folders that CarriedProgramFolders lists and returns
 * the first hit. The Default functions differ only in the file name and the wording of the error
 * that FindCarried raises.
 */
#include "tools/setupkit/input/default_inputs.h"

#include <string>
#include <system_error>

#include "common/format/installer_layout.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

constexpr char kStubFile[] = "setup.exe";

// `name` in the first of the carried-program folders that holds it.
fs::path FindCarried(const fs::path& programFolder, const char* name, const std::string& missing,
                     const std::string& advice) {
  std::string looked;
  for (const fs::path& folder : CarriedProgramFolders(programFolder)) {
    const fs::path candidate = folder / name;
    // The error code keeps an unreadable folder from throwing: it counts as a miss. The test
    // follows links, so a link to a built program is accepted and returned as the link's own path.
    std::error_code error;
    if (fs::is_regular_file(candidate, error))
      return candidate;
    looked += "\n  " + Utf8(candidate);
    // The build folder's links point into the Windows build, which may not have made them yet.
    if (fs::is_symlink(fs::symlink_status(candidate, error)))
      looked += " (a link to " + Utf8(fs::read_symlink(candidate, error)) + ", not built)";
  }
  throw InputError(missing + "; looked for " + name + " at:" + looked + "\n" + advice);
}

}  // namespace

std::vector<fs::path> CarriedProgramFolders(const fs::path& programFolder) {
  // The data folder comes first, so its copy wins over one beside setupkit. Normalizing works on
  // the text alone, so the folder need not exist.
  return {(programFolder / SETUPKIT_DATA_FROM_BIN).lexically_normal(), programFolder};
}

fs::path DefaultStub(const fs::path& programFolder) {
  return FindCarried(programFolder, kStubFile, "no installer stub",
                     "name one with --stub (the test stub is used only when named so)");
}

fs::path DefaultUninstaller(const fs::path& programFolder, const fs::path& description) {
  // `description` only goes into the message; it has no part in the search.
  return FindCarried(programFolder, common::kUninstallerFile,
                     Utf8(description) + ": no uninstaller given",
                     "set uninstaller in the description or pass --uninstaller");
}

fs::path DefaultSupportFile(const fs::path& programFolder, const char* name) {
  return FindCarried(programFolder, name,
                     std::string("setupkit's support file ") + name + " is missing",
                     "reinstall setupkit");
}

}  // namespace setupkit
