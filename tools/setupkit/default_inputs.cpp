/*
 * Finds the programs that setupkit carries with it, the installer stub and the uninstaller.
 * RunningProgramFolder tells where the running program lies, CarriedProgramFolders turns such a
 * folder into an ordered list of places, and FindCarried returns the first regular file there.
 * DefaultStub and DefaultUninstaller differ only in the file name and the wording of the error.
 */
#include "tools/setupkit/default_inputs.h"

#include <string>
#include <system_error>

#include "common/installer_layout.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

constexpr char kStubFile[] = "setup.exe";

// `name` in the first of the carried-program folders that holds it.
fs::path FindCarried(const fs::path& programFolder, const char* name, const std::string& missing,
                     const std::string& advice) {
  // Gathers each place that failed, so that the final error can list them all.
  std::string looked;
  for (const fs::path& folder : CarriedProgramFolders(programFolder)) {
    const fs::path candidate = folder / name;
    std::error_code error;
    // This test follows links: a link to a built program is accepted, while a dangling one falls
    // through to the message below.
    if (fs::is_regular_file(candidate, error))
      return candidate;
    looked += "\n  " + candidate.string();
    // The build folder's links point into the Windows build, which may not have made them yet.
    if (fs::is_symlink(fs::symlink_status(candidate, error)))
      looked += " (a link to " + fs::read_symlink(candidate, error).string() + ", not built)";
  }
  throw InputError(missing + "; looked for " + name + " at:" + looked + "\n" + advice);
}

}  // namespace

fs::path RunningProgramFolder() {
  std::error_code error;
  // canonical resolves the /proc link to the executable's real path.
  const fs::path self = fs::canonical("/proc/self/exe", error);
  if (error)
    throw InputError("cannot tell where setupkit itself lies (/proc/self/exe): " + error.message());
  return self.parent_path();
}

std::vector<fs::path> CarriedProgramFolders(const fs::path& programFolder) {
  return {(programFolder / SETUPKIT_DATA_FROM_BIN).lexically_normal(), programFolder};
}

fs::path DefaultStub(const fs::path& programFolder) {
  return FindCarried(programFolder, kStubFile, "no installer stub",
                     "name one with --stub (the test stub is used only when named so)");
}

fs::path DefaultUninstaller(const fs::path& programFolder, const fs::path& description) {
  return FindCarried(programFolder, common::kUninstallerFile,
                     description.string() + ": no uninstaller given",
                     "set uninstaller in the description or pass --uninstaller");
}

}  // namespace setupkit
