#pragma once
// Conversion between UTF-8 (the builder's inputs) and a Windows ANSI code page (what the
// installer passes to the system unchanged), through iconv.

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/dbcs.h"

namespace setupkit {

class CodePage {
 public:
  // Raises InputError when iconv knows no such code page.
  explicit CodePage(unsigned number);

  unsigned number() const noexcept { return number_; }
  const common::LeadByteSet& leadBytes() const noexcept { return leadBytes_; }

  // The bytes of `utf8` in this code page, or nothing when it holds a character the code page
  // cannot represent or is no valid UTF-8.
  std::optional<std::string> FromUtf8(std::string_view utf8) const;
  // The UTF-8 text of `bytes`, or nothing when they are no valid text of this code page.
  std::optional<std::string> ToUtf8(std::string_view bytes) const;

  // Upper-cases ASCII letters outside double-byte characters: two names are the same file on
  // Windows when their folded forms are equal.
  std::string FoldCase(std::string_view bytes) const;

 private:
  struct IconvCloser {
    void operator()(void* handle) const noexcept { iconv_close(static_cast<iconv_t>(handle)); }
  };
  using Converter = std::unique_ptr<void, IconvCloser>;

  static std::optional<std::string> Convert(const Converter& converter, std::string_view input);

  unsigned number_;
  common::LeadByteSet leadBytes_;
  Converter toCodePage_;
  Converter toUtf8_;
};

}  // namespace setupkit
