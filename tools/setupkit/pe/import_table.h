#pragma once
// The DLLs a PE image imports from when it is loaded: the names of its import directory.

#include <string>
#include <vector>

#include "tools/setupkit/pe/pe_image.h"

namespace setupkit {

inline constexpr int kImportDirectory = 1;

// The DLL names of `image`'s import descriptors, in table order, as the file spells them. None
// for an image without an import directory. Raises InputError naming the file when a descriptor
// or a name lies outside the file's sections or a name has no end within its section.
std::vector<std::string> ImportedDllNames(const PeImage& image);

}  // namespace setupkit
