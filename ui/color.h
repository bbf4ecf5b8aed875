#pragma once
// Colours as 0xAARRGGBB, the layout of a 32-bit BGRA pixel read as a little-endian word.

#include <cstdint>

namespace ui {

using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept {
  return 0xFF000000u | (Color{r} << 16) | (Color{g} << 8) | Color{b};
}
constexpr std::uint8_t AlphaOf(Color c) noexcept {
  return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t RedOf(Color c) noexcept {
  return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t GreenOf(Color c) noexcept {
  return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(Color c) noexcept {
  return static_cast<std::uint8_t>(c);
}

// The default system colours of Windows, for controls that use them.
inline constexpr Color kButtonFace = Rgb(240, 240, 240);
inline constexpr Color kWindowColor = Rgb(255, 255, 255);
inline constexpr Color kWindowText = Rgb(0, 0, 0);

}  // namespace ui
