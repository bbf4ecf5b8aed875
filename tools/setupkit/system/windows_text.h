#pragma once
// UTF-8 text to and from the UTF-16 of the Windows W functions, and the system's reason for an
// error as UTF-8: setupkit's text is UTF-8 on every system.

#include <optional>
#include <string>
#include <string_view>

namespace setupkit {

// Nothing when `bytes` are no valid text of the code page.
std::optional<std::wstring> WideFromCodePage(unsigned codePage, std::string_view bytes);
// Nothing when `utf8` is no valid UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);
// Nothing when `wide` holds a lone surrogate.
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

// The system's text for a Windows error code, without the line end.
std::string SystemReason(unsigned long code);

}  // namespace setupkit
