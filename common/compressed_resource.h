#pragma once
// CompressedResource: a little-endian int32 uncompressed length followed by one zlib stream.

#include "common/bytes.h"

namespace common {

// The zlib level of the stored resources: deflate's default, header 78 9C.
inline constexpr int kDefaultCompressionLevel = -1;

// Inflates a whole CompressedResource into memory.
// The result holds exactly the stated length. Raises ReadError when the resource is shorter than
// its length field, DecompressionError when the length is negative, the stream is damaged,
// ends before it delivers the stated length or before its checksum, or is followed by further
// bytes. A stream that inflates to more than the stated length yields its first bytes, which is
// how the format has always been read.
Bytes UnpackResource(ByteView resource);

// Writes `payload` as a CompressedResource: its length, then one complete zlib stream at `level`
// (0 to 9, or -1 for the default) and nothing after it.
Bytes PackResource(ByteView payload, int level = kDefaultCompressionLevel);

}  // namespace common
