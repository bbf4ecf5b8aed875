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

}  // namespace setupkit
