/*
 * Checks UTF-8 and converts it to and from UTF-16. IsUtf8 and Utf8ToUtf16 both advance through
 * DecodeAt, so they accept the same text and stop at the first bad sequence. Utf16ToUtf8 pairs the
 * surrogates itself. Both converters return nothing instead of a partial result, while Utf8Length
 * counts without checking.
 */
#include "common/bytes/utf8.h"

#include <array>

namespace common {
namespace {

// The code point that starts at `at`, and the bytes it takes; a size of 0 for bytes that are
// no UTF-8 there.
struct Decoded {
  char32_t Value = 0;
  std::size_t Size = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t at) noexcept {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    return {lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return {};
  }
  // The lead byte is still counted in what is left, so a sequence cut off by the end of the text
  // is refused before its missing bytes are read.
  if (extra >= text.size() - at)
    return {};
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80)
      return {};
    value = (value << 6) | (next & 0x3F);
  }
  // The least value each length may carry, indexed by the number of continuation bytes: C0 80
  // decodes to 0, below 0x80, and is refused as overlong.
  static constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {};
  return {value, extra + 1};
}

}  // namespace

bool IsUtf8(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (decoded.Size == 0)
      return false;
    at += decoded.Size;
  }
  return true;
}

std::size_t Utf8Length(std::string_view text) noexcept {
  std::size_t count = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx, so counting the others gives one per character:
    // E2 82 AC adds 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++count;
  }
  return count;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (decoded.Size == 0)
      return std::nullopt;
    if (decoded.Value < 0x10000) {
      out.push_back(static_cast<char16_t>(decoded.Value));
    } else {
      // U+1F600 leaves 0xF600 here; its upper bits, 0x3D, give D83D and its lower ten, 0x200, give
      // DE00.
      const char32_t value = decoded.Value - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    }
    at += decoded.Size;
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t value = text[i];
    if (value >= 0xD800 && value <= 0xDBFF) {
      // The end is tested first, so that the look at the next unit stays inside the text.
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
        return std::nullopt;
      // The increment consumes the low surrogate, so the loop goes on behind the pair.
      value = 0x10000 + ((value - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (value >= 0xDC00 && value <= 0xDFFF) {
      return std::nullopt;
    }
    if (value < 0x80) {
      out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (value >> 6)));
      out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (value >> 12)));
      out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (value >> 18)));
      out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
  }
  return out;
}

}  // namespace common
