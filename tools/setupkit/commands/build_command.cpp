/*
 * Runs a whole installer build, from the product description to the finished file at the output
 * path. It settles which stub and uninstaller go in, may swap the uninstaller for a scratch copy
 * up to twice (rewritten for the product, then signed), and packs whichever copy
 * inputs.Uninstaller names last. With signing on, the installer is built and signed in that same
 * scratch folder and only then moved to the output. The dependency file and the summary follow,
 * since they need what the build returns.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/setupkit/commands/code_signing.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/commands/depfile.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/default_inputs.h"
#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/installer/carried_uninstaller.h"
#include "tools/setupkit/installer/installer_build.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/program_folder.h"
#include "tools/setupkit/system/terminal.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace {

// The signature names the product, as the system's elevation prompt shows it.
SigningOptions Named(SigningOptions options, const std::string& title) {
  // The options arrive by value, so the title lands in a copy and the caller's own Description
  // stays as it was.
  options.Description = title;
  return options;
}

// The description and the files it names outside the payload folder.
std::vector<std::filesystem::path> DescriptionInputs(const ProductDescription& d) {
  std::vector<std::filesystem::path> files{d.File};
  // Licence and Icon are optional, as are the pictures and shortcut icons below; an unset one adds
  // no entry.
  for (const auto& file : {d.Licence, d.Icon})
    if (file)
      files.push_back(*file);
  for (const auto& picture : d.Backgrounds)
    if (picture)
      files.push_back(*picture);
  for (const auto& shortcut : d.Shortcuts)
    if (shortcut.Icon)
      files.push_back(*shortcut.Icon);
  return files;
}

}  // namespace

// Nothing is caught here: an exception from any step ends the build and reaches the caller, so the
// only status returned is kExitSuccess.
int RunBuild(const BuildOptions& options) {
  const ProductDescription description = ReadProductDescription(options.Description);
  // A lambda, so that the running program's folder is looked up only when a default stub or
  // uninstaller is needed and no folder was given.
  const auto programFolder = [&] {
    return options.ProgramFolder.empty() ? RunningProgramFolder() : options.ProgramFolder;
  };
  BuildInputs inputs;
  inputs.Stub = options.Stub ? *options.Stub : DefaultStub(programFolder());
  // The command's own option wins over the description's uninstaller, and the default is used when
  // neither names one.
  if (options.Uninstaller) {
    inputs.Uninstaller = *options.Uninstaller;
  } else if (description.Uninstaller) {
    inputs.Uninstaller = *description.Uninstaller;
  } else {
    inputs.Uninstaller = DefaultUninstaller(programFolder(), description.File);
  }
  // What the installer is made of, as given: the stub and uninstaller before any rewriting.
  std::vector<std::filesystem::path> depends = DescriptionInputs(description);
  // These must be added before inputs.Uninstaller is pointed at a scratch copy, or the dependency
  // file would name a temporary file.
  depends.push_back(inputs.Stub);
  depends.push_back(inputs.Uninstaller);

  // Declared at function level because later steps still read the files in it; it stays empty when
  // neither rewriting nor signing needs it.
  std::optional<ScratchFolder> scratch;
  std::vector<std::string> warnings;
  if (ProductChangesUninstaller(description)) {
    // The carried uninstaller names the product as the installer does: its file properties, the
    // elevation prompt and its windows show the vendor's product. One signed already is kept as
    // it is: rewriting it would break its signature.
    const common::Bytes program = ReadWholeFile(inputs.Uninstaller);
    // A security directory of non-zero size means the program carries a certificate table, that
    // is, a signature.
    if (PeImage(program, Utf8(inputs.Uninstaller)).directory(kSecurityDirectory).Size != 0) {
      warnings.push_back(Utf8(inputs.Uninstaller) +
                         " is signed: its version record and title are kept, not rewritten for "
                         "the product");
    } else {
      scratch.emplace(options.Output);
      const std::filesystem::path named = *scratch / "unInstall-named.exe";
      WriteWholeFile(named, UninstallerForProduct(program, description, Utf8(inputs.Uninstaller)));
      inputs.Uninstaller = named;
    }
  }
  if (options.Signing) {
    // The uninstaller is signed as the user will run it, before it is packed.
    if (!scratch)
      scratch.emplace(options.Output);
    // Differs from the rewritten copy's name, as that copy may be the input of this signing.
    const std::filesystem::path uninstaller = *scratch / "unInstall.exe";
    SignProgram(Named(*options.Signing, description.Title), inputs.Uninstaller, uninstaller);
    inputs.Uninstaller = uninstaller;
  }

  ProgressBar progress = ProgressBar::ForTerminal();
  BuiltInstaller built;
  if (options.Signing) {
    // Dereferencing scratch is valid here because the signing block above has filled it.
    const std::filesystem::path unsignedInstaller = *scratch / "setup.exe";
    const std::filesystem::path signedInstaller = *scratch / "setup-signed.exe";
    built = BuildInstaller(description, inputs, unsignedInstaller, progress);
    SignProgram(Named(*options.Signing, description.Title), unsignedInstaller, signedInstaller);
    // Replaces the unsigned size with the signed one, read before the move takes the file from
    // this path.
    built.InstallerBytes = std::filesystem::file_size(signedInstaller);
    MoveProgramIntoPlace(signedInstaller, options.Output);
  } else {
    built = BuildInstaller(description, inputs, options.Output, progress);
  }
  progress.Finish();
  if (options.Depfile) {
    // The payload files are known only once the installer has been built.
    depends.insert(depends.end(), built.PayloadInputs.begin(), built.PayloadInputs.end());
    const std::string text = DepfileText(options.Output, depends);
    WriteFileAtomically(*options.Depfile,
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  warnings.insert(warnings.end(), built.Warnings.begin(), built.Warnings.end());
  for (const auto& warning : warnings)
    std::fprintf(stderr, "setupkit: warning: %s\n", warning.c_str());
  if (built.ExcludedFiles > 0) {
    std::printf("%s: %zu %s of the payload folder left out by exclude\n",
                Utf8(options.Output).c_str(), built.ExcludedFiles,
                built.ExcludedFiles == 1 ? "file" : "files");
  }
  if (StandardOutputIsTerminal()) {
    std::printf("%s: %zu files, package %llu bytes compressed to %llu, installer %llu bytes\n",
                Utf8(options.Output).c_str(), built.FileCount,
                static_cast<unsigned long long>(built.PackageBytes),
                static_cast<unsigned long long>(built.CompressedPackageBytes),
                static_cast<unsigned long long>(built.InstallerBytes));
  }
  return kExitSuccess;
}

}  // namespace setupkit
