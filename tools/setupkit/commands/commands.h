#pragma once
// The commands of setupkit. Each returns the process exit status and raises InputError for
// a problem with its inputs.

#include <filesystem>
#include <optional>

#include "tools/setupkit/commands/code_signing.h"

namespace setupkit {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // bad input, or an installer that is not sound
inline constexpr int kExitUsage = 2;

struct BuildOptions {
  std::filesystem::path Description;
  std::filesystem::path Output;
  std::optional<std::filesystem::path> Stub;
  std::optional<std::filesystem::path> Uninstaller;
  // Where a stub or uninstaller not named is looked for (default_inputs.h); empty: the folder
  // of the running setupkit.
  std::filesystem::path ProgramFolder;
  // Signs the carried uninstaller before it is packed, then the built installer.
  std::optional<SigningOptions> Signing;
  // Where to write the build's dependency file (depfile.h), once the installer is written.
  std::optional<std::filesystem::path> Depfile = std::nullopt;
};

int RunBuild(const BuildOptions& options);
// `codePage` overrides the one the installer states (InstallerFile::CodePageToRead).
int RunInspect(const std::filesystem::path& installer, bool json,
               std::optional<unsigned> codePage = std::nullopt);
int RunExtract(const std::filesystem::path& installer, const std::filesystem::path& folder,
               std::optional<unsigned> codePage = std::nullopt);
int RunVerify(const std::filesystem::path& installer,
              std::optional<unsigned> codePage = std::nullopt);
// Prints the installer part of a winget manifest of the installer (winget_manifest.h).
int RunWingetManifest(const std::filesystem::path& installer);

struct TestOptions {
  std::filesystem::path Installer;
  bool Json = false;
  // How Wine commands run, a prefix to copy and where to keep the prefix (wine_prefix.h).
  std::optional<std::filesystem::path> WineRunner;
  std::optional<std::filesystem::path> PrefixTemplate;
  std::optional<std::filesystem::path> KeepPrefix;
  // A program run after the installation, before the checks, with the installation folder (a
  // host path) as its argument: a product's own check of what was installed.
  std::optional<std::filesystem::path> AfterInstall;
};

// Installs the installer silently in a throw-away Wine prefix, checks what it installed against
// what it carries, removes it and compares the prefix before and after. Prints the report and
// returns kExitSuccess when everything holds, kExitFailure with findings, kExitUsage when the
// test could not run (no Wine, no 32-bit route, a bad installer).
int RunTest(const TestOptions& options);

}  // namespace setupkit
