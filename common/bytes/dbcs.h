#pragma once
// Double-byte character sets of the ANSI code pages: which bytes begin a two-byte character, the
// walk over a byte string one character at a time, and splitting a path so that a second byte of
// 0x5C ("\\") inside a character is no separator.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace common {

// `c` in upper case when it is an ASCII letter, else unchanged: comparisons of paths and names
// ignore the case of these letters only, as the ANSI file functions do for every code page.
constexpr char AsciiUpper(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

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

// The length in bytes of the character that starts at `at` in `text`: 2 for a lead byte followed
// by another byte, whatever its value; 1 otherwise, also for a lead byte at the very end.
inline std::size_t CharacterLength(std::string_view text, std::size_t at,
                                   const LeadByteSet& leadBytes) noexcept {
  return leadBytes.IsLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The characters of a byte string, each a view of its one or two bytes, front to back:
//   for (std::string_view ch : Characters(path, leadBytes)) ...
class Characters {
 public:
  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    std::string_view operator*() const noexcept {
      return text_.substr(at_, CharacterLength(text_, at_, *leadBytes_));
    }
    // Offset of the current character's first byte.
    std::size_t Offset() const noexcept { return at_; }
    Iterator& operator++() noexcept {
      at_ += CharacterLength(text_, at_, *leadBytes_);
      return *this;
    }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const noexcept { return at_ == other.at_; }

   private:
    friend class Characters;
    Iterator(std::string_view text, std::size_t at, const LeadByteSet& leadBytes) noexcept
        : text_(text), at_(at), leadBytes_(&leadBytes) {}

    std::string_view text_;
    std::size_t at_ = 0;
    const LeadByteSet* leadBytes_ = nullptr;
  };

  // Both must outlive the walk.
  Characters(std::string_view text, const LeadByteSet& leadBytes) noexcept
      : text_(text), leadBytes_(leadBytes) {}

  Iterator begin() const noexcept { return {text_, 0, leadBytes_}; }
  Iterator end() const noexcept { return {text_, text_.size(), leadBytes_}; }

 private:
  std::string_view text_;
  const LeadByteSet& leadBytes_;
};

struct PathParts {
  std::string Directory;  // up to and including the last backslash; empty when there is none
  std::string Name;       // the rest
};

// Splits `path` at its last backslash, counting double-byte characters as units. A lead byte at
// the very end, with no second byte, counts as a character of its own.
PathParts SplitPath(std::string_view path, const LeadByteSet& leadBytes);

// `text` with the ASCII letters of its single-byte characters in upper case, the second bytes of
// double-byte characters left as they are: two names are the same file when these are equal.
std::string FoldAsciiCase(std::string_view text, const LeadByteSet& leadBytes);

// The directory part of `path` as SplitPath finds it, without its trailing backslash: the
// directory a file of that path is created in. Empty when there is no backslash.
std::string_view ParentDirectory(std::string_view path, const LeadByteSet& leadBytes);

}  // namespace common
