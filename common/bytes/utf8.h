#pragma once
// UTF-8, the builder's text and the extra record's, checked and converted to and from UTF-16,
// the text of Windows' wide interfaces and of version records. Strict: overlong forms,
// surrogates, values beyond U+10FFFF and unpaired UTF-16 surrogates are no text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

bool IsUtf8(std::string_view text) noexcept;

// The number of characters (code points) of valid UTF-8 `text`.
std::size_t Utf8Length(std::string_view text) noexcept;

// `text` as UTF-16, or nothing when it is no UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// `text` as UTF-8, or nothing when it holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace common
