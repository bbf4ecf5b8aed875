#pragma once
// Unsigned little-endian fields at fixed offsets of a buffer the caller has bounds-checked.

#include <cstdint>

#include "common/bytes/bytes.h"

namespace setupkit {

inline std::uint16_t LoadU16(const std::uint8_t* at) noexcept {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t LoadU32(const std::uint8_t* at) noexcept {
  return static_cast<std::uint32_t>(common::LoadInt32(at));
}

inline void StoreU16(std::uint8_t* at, std::uint16_t value) noexcept {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void StoreU32(std::uint8_t* at, std::uint32_t value) noexcept {
  common::StoreInt32(at, static_cast<std::int32_t>(value));
}

}  // namespace setupkit
