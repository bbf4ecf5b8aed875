#pragma once
// The uninstaller an installer carries, made the product's own before it is signed and packed:
// its version records name the product (with [registration]) and its title resource holds the
// branding's window title (with [branding] window_title), which its windows show when
// unInstall.ini names no product.

#include <optional>
#include <string>

#include "common/bytes/bytes.h"
#include "tools/setupkit/input/product_description.h"

namespace setupkit {

// Whether the description asks for a change of the carried uninstaller.
bool ProductChangesUninstaller(const ProductDescription& description);

// `program` changed as the description asks; `programName` names it in errors. The window title
// is stored in the description's code page; one the code page cannot hold is left out here,
// since the installer's own build refuses it with the character named. Raises InputError naming
// `programName` when it is no program or its version record is damaged.
common::Bytes UninstallerForProduct(const common::Bytes& program,
                                    const ProductDescription& description,
                                    const std::string& programName);

}  // namespace setupkit
