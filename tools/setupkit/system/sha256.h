#pragma once
// SHA-256 (FIPS 180-4) of a whole buffer: the digest package managers check an installer by.

#include <array>
#include <cstdint>
#include <string>

#include "common/bytes/bytes.h"

namespace setupkit {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(common::ByteView bytes);

// The digest as 64 hexadecimal digits, upper case.
std::string Sha256Hex(common::ByteView bytes);

}  // namespace setupkit
