/*
 * Hashes the product key into a fixed-length mutex name.
 */
#include "common/run/instance_name.h"

#include <cstdint>

#include "common/bytes/dbcs.h"

namespace common {

std::string InstallMutexName(std::string_view productKey) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : productKey) {
    // Without the cast, a negative char would be sign-extended and flip the hash's upper bits.
    hash ^= static_cast<unsigned char>(AsciiUpper(c));
    hash *= 0x100000001b3ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "Global\\SetupKit.Install.";
  // Highest digit first, leading zeros kept.
  for (int shift = 60; shift >= 0; shift -= 4)
    name += kDigits[(hash >> shift) & 0xF];
  return name;
}

}  // namespace common
