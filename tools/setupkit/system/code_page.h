#pragma once
// Conversion between UTF-8 (the builder's inputs) and a Windows ANSI code page (what the
// installer passes to the system unchanged): through iconv on POSIX, through the system's code
// page tables on Windows, with the same result for the code pages the products use.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace setupkit {

// The first character of a text that a code page cannot hold.
struct TextFault {
  std::size_t ByteOffset = 0;  // where the character starts in the text
  std::size_t Index = 0;       // which character it is, from 1
  // The character, or nothing when the bytes at ByteOffset are no UTF-8.
  std::optional<char32_t> Character;
  std::string Bytes;  // the character's bytes (at most 4)
};

class CodePage {
 public:
  // Raises InputError when the system knows no such code page.
  explicit CodePage(unsigned number);

  unsigned number() const noexcept { return number_; }
  const common::LeadByteSet& leadBytes() const noexcept { return leadBytes_; }

  // The bytes of `utf8` in this code page, or nothing when it holds a character the code page
  // cannot represent or is no valid UTF-8.
  std::optional<std::string> FromUtf8(std::string_view utf8) const;
  // The UTF-8 text of `bytes`, or nothing when they are no valid text of this code page.
  std::optional<std::string> ToUtf8(std::string_view bytes) const;

  // The first character of `utf8` that FromUtf8 refuses, or nothing when it converts. Shared by
  // both systems: it asks FromUtf8 one character at a time.
  std::optional<TextFault> FindFault(std::string_view utf8) const;
  // "U+00A9 '©', which code page 936 cannot represent", or "bytes that are no UTF-8 (0xFF)".
  std::string Describe(const TextFault& fault) const;

  // Upper-cases ASCII letters outside double-byte characters: two names are the same file on
  // Windows when their folded forms are equal.
  std::string FoldCase(std::string_view bytes) const;

 private:
  // The system's conversion state: one kind on POSIX, another on Windows.
  struct Converters;
  struct ConvertersDeleter {
    void operator()(Converters* converters) const noexcept;
  };

  unsigned number_;
  common::LeadByteSet leadBytes_;
  std::unique_ptr<Converters, ConvertersDeleter> converters_;
};

}  // namespace setupkit
