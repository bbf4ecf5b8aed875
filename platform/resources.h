#pragma once
// RCDATA resources of the running module, read in place from its loaded image.

#include "common/bytes/bytes.h"

namespace platform {

// The bytes of RCDATA resource `id` of the running module. They stay valid as long as the module
// is loaded. Raises ResourceNotFoundError when the module has no such resource.
common::ByteView OpenResource(int id);

// Whether the running module has RCDATA resource `id`.
bool ResourceExists(int id);

}  // namespace platform
