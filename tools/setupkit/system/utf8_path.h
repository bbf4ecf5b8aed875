#pragma once
// Paths from and to UTF-8 text, the builder's text everywhere. std::filesystem takes and gives
// narrow strings in the ANSI code page on Windows and as raw bytes on POSIX; char8_t strings are
// UTF-8 on both, so every conversion goes through them.

#include <filesystem>
#include <string>
#include <string_view>

namespace setupkit {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace setupkit
