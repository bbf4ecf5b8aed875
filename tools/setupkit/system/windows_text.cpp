/*
 * Converts text between UTF-8 or another code page and UTF-16, and turns Windows error codes into
 * short UTF-8 phrases. Each conversion calls the system twice: once without a buffer to measure,
 * then again to fill a string of that length. Malformed input gives an empty optional instead of
 * replacement characters, while empty input gives an empty string.
 */
#include "tools/setupkit/system/windows_text.h"

#include <windows.h>

#include <memory>

namespace setupkit {

std::optional<std::wstring> WideFromCodePage(unsigned codePage, std::string_view bytes) {
  // The system call fails on a length of zero, so without this test empty text would be reported
  // as invalid.
  if (bytes.empty())
    return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0)
    return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                          length) != length) {
    return std::nullopt;
  }
  return wide;
}

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
  return WideFromCodePage(CP_UTF8, utf8);
}

std::optional<std::string> Utf8FromWide(std::wstring_view wide) {
  if (wide.empty())
    return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0)
    return std::nullopt;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length,
                          nullptr, nullptr) != length) {
    return std::nullopt;
  }
  return utf8;
}

std::string SystemReason(unsigned long code) {
  struct LocalFreer {
    void operator()(wchar_t* buffer) const noexcept { LocalFree(buffer); }
  };
  wchar_t* buffer = nullptr;
  // No arguments are passed, so inserts such as %1 must stay as plain text.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  // The system allocates the buffer, and it must go back through LocalFree. On failure the pointer
  // stays null and nothing is freed.
  const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
  std::string text;
  if (length != 0)
    text = Utf8FromWide(std::wstring_view(buffer, length)).value_or("");
  // "Access is denied.\r\n" becomes "Access is denied", ready to stand inside a longer sentence.
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace setupkit
