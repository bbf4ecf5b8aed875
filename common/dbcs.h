#pragma once
// Double-byte character sets of the ANSI code pages: which bytes begin a two-byte character,
// and splitting a path so that a second byte of 0x5C ("\") inside a character is no separator.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace common {

class LeadByteSet {
 public:
  // No lead bytes: every character is one byte.
  LeadByteSet() = default;
  // Inclusive ranges of lead bytes, as the system's code-page information gives them.
  LeadByteSet(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> ranges);

  // The lead bytes of a code page this module knows: 936 (GBK), 950 (Big5), 949 and 932.
  // Every other code page is taken as single-byte.
  static LeadByteSet ForCodePage(unsigned codePage);

  void AddRange(std::uint8_t first, std::uint8_t last);
  bool IsLeadByte(std::uint8_t byte) const noexcept { return lead_[byte]; }

 private:
  std::bitset<256> lead_;
};

struct PathParts {
  std::string Directory;  // up to and including the last backslash; empty when there is none
  std::string Name;       // the rest
};

// Splits `path` at its last backslash, counting double-byte characters as units. A lead byte at
// the very end, with no second byte, counts as a character of its own.
PathParts SplitPath(std::string_view path, const LeadByteSet& leadBytes);

}  // namespace common
