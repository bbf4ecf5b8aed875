#pragma once
// Writing compressed resources with libdeflate: the same stream format as zlib (one complete zlib
// stream behind the length), smaller and faster at equal levels.

#include "common/bytes.h"

namespace setupkit {

// `payload` as a compressed resource at libdeflate `level` (0 to 12). Raises InputError when the
// payload is 2 GiB or more, and std::runtime_error saying so when libdeflate cannot set up its
// compressor (no memory, or a level it does not know).
common::Bytes CompressResource(common::ByteView payload, int level);

}  // namespace setupkit
