#pragma once
// Windows icon (.ico) files: checking one, and putting one in place of a program's main icon.

#include <string_view>

#include "common/bytes/bytes.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {

// Raises InputError naming `what` unless `ico` is a complete icon file: header, directory and
// every image inside the file.
void CheckIconFile(common::ByteView ico, std::string_view what);

// Replaces the first icon group of `resources` (the one the shell shows for the program) and the
// icons it lists with the images of `ico`. The group keeps its name and language; the new images
// take the freed icon ids first, then ids above the highest in use. Raises InputError when
// `resources` has no icon group.
void ReplaceMainIcon(ResourceList& resources, common::ByteView ico, std::string_view what);

}  // namespace setupkit
