#pragma once
// The version record of an installer whose product is registered: what Explorer's properties and
// the system's prompts show of the file. It names the product instead of the stub; the stub's
// language and code page, flags and file type stay.

#include <string>

#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/pe/resource_tree.h"
#include "tools/setupkit/pe/version_resource.h"

namespace setupkit {

// Which program a version record describes: its FileDescription is the product's name and
// " Setup" or " Uninstaller".
enum class ProgramRole { Installer, Uninstaller };

// `stub` with the product's texts: FileDescription "<name> Setup" (or " Uninstaller"), ProductName
// <name>,
// FileVersion and ProductVersion <version> as given and as numbers, CompanyName <publisher>,
// LegalCopyright when given. One string table, in the language and code page of the stub's first
// (0000/04b0, neutral and UTF-16, for a stub without any), and its translation.
VersionInfo ProductVersionInfo(const VersionInfo& stub, const RegistrationDescription& product,
                               ProgramRole role = ProgramRole::Installer);

// Rewrites every version record of `resources` for the product, each keeping its resource name
// and language; adds one (name 1, neutral language) to a stub without any. Raises InputError
// naming `stubName` when a version record of the stub is damaged.
void PutProductVersion(ResourceList& resources, const RegistrationDescription& product,
                       const std::string& stubName, ProgramRole role = ProgramRole::Installer);

}  // namespace setupkit
