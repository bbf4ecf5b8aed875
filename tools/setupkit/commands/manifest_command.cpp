// The manifest command: what a package manager needs to know of a built installer, read from the
// installer itself.
#include <cstdio>

#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/commands/winget_manifest.h"
#include "tools/setupkit/installer/installer_file.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/sha256.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {

int RunWingetManifest(const std::filesystem::path& path) {
  common::Bytes file = ReadWholeFile(path);
  const std::string sha256 = Sha256Hex(file);
  const InstallerFile installer(std::move(file), Utf8(path));
  const std::string yaml = WingetInstallerYaml(installer, sha256);
  std::fwrite(yaml.data(), 1, yaml.size(), stdout);
  return kExitSuccess;
}

}  // namespace setupkit
