/*
 * Builds an installer from a product description and writes it to the output path. The description
 * is read first because it can name the uninstaller; the stub and uninstaller paths are settled
 * next, and the installer is then built in memory and written in one step. Warnings go to standard
 * error, and the summary is printed only when standard output is a terminal.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/setupkit/commands.h"
#include "tools/setupkit/default_inputs.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/file_io.h"
#include "tools/setupkit/installer_build.h"
#include "tools/setupkit/product_description.h"

namespace setupkit {

int RunBuild(const BuildOptions& options) {
  const ProductDescription description = ReadProductDescription(options.Description);
  // Called only where a default is needed, so options naming both programs never trigger the
  // search for the running program's folder.
  const auto programFolder = [&] {
    return options.ProgramFolder.empty() ? RunningProgramFolder() : options.ProgramFolder;
  };
  BuildInputs inputs;
  inputs.Stub = options.Stub ? *options.Stub : DefaultStub(programFolder());
  // The option wins over the description's own entry; the default is looked up only when both are
  // absent.
  if (options.Uninstaller) {
    inputs.Uninstaller = *options.Uninstaller;
  } else if (description.Uninstaller) {
    inputs.Uninstaller = *description.Uninstaller;
  } else {
    inputs.Uninstaller = DefaultUninstaller(programFolder(), description.File);
  }

  ProgressBar progress = ProgressBar::ForTerminal();
  const BuiltInstaller built = BuildInstaller(description, inputs, progress);
  WriteFileAtomically(options.Output, built.Executable);
  progress.Finish();
  for (const auto& warning : built.Warnings)
    std::fprintf(stderr, "setupkit: warning: %s\n", warning.c_str());
  if (::isatty(STDOUT_FILENO) == 1) {
    std::printf("%s: %zu files, package %llu bytes compressed to %llu, installer %zu bytes\n",
                options.Output.string().c_str(), built.FileCount,
                static_cast<unsigned long long>(built.PackageBytes),
                static_cast<unsigned long long>(built.CompressedPackageBytes),
                built.Executable.size());
  }
  return kExitSuccess;
}

}  // namespace setupkit
