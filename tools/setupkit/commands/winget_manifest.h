#pragma once
// The installer part of a winget manifest, read from a built installer: what winget needs to run
// it unattended (type, scope, elevation, modes, switches, exit codes), the entry it leaves in the
// list of installed apps, and the file's digest. YAML in the form of winget's installer manifest
// (schema 1.10 and later): an Installers list of one entry, to which the vendor adds the
// InstallerUrl, and around which PackageIdentifier, PackageVersion, ManifestType and
// ManifestVersion.

#include <string>

#include "tools/setupkit/installer/installer_file.h"

namespace setupkit {

// `sha256` is the installer file's digest in hexadecimal. Raises InputError naming the installer
// when it is no installer built by setupkit (a payload resource missing) or its extra record is
// damaged.
std::string WingetInstallerYaml(const InstallerFile& installer, const std::string& sha256);

}  // namespace setupkit
