/*
 * Converts text between the ANSI code page, UTF-16 and UTF-8, and compares texts without regard to
 * case. ToWide and FromWide do the converting for a given code page; the public functions pick the
 * page, and ANSI reaches UTF-8 by way of UTF-16. ToWide reports failure as an empty optional,
 * which AnsiToWide and Utf8ToWide turn into an exception and AnsiToUtf8 into an empty string.
 */
#include "platform/code_page.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "platform/errors.h"

namespace platform {

common::LeadByteSet AnsiLeadBytes() {
  // A single-byte code page reports zeros from the start, so the loop adds nothing and the set
  // stays as constructed.
  common::LeadByteSet leadBytes;
  CPINFO info;
  if (!GetCPInfo(CP_ACP, &info))
    ThrowLastError("cannot read the ANSI code page's information");
  // Pairs of inclusive ranges, ended by a pair of zeros.
  for (std::size_t i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
    leadBytes.AddRange(info.LeadByte[i], info.LeadByte[i + 1]);
  return leadBytes;
}

namespace {

// `text` in code page `codePage` as UTF-16, or nothing when the system cannot convert it.
std::optional<std::wstring> ToWide(UINT codePage, DWORD flags, const std::string& text) {
  // MultiByteToWideChar fails for a length of 0, so without this test empty text would count as a
  // conversion error.
  if (text.empty())
    return std::wstring();
  const int size = static_cast<int>(text.size());
  // Without a buffer the call only measures. The explicit size keeps a terminating null out of the
  // count and lets nulls inside the text through.
  const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (length == 0)
    return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, const std::wstring& text) {
  if (text.empty())
    return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring AnsiToWide(const std::string& text) {
  std::optional<std::wstring> wide = ToWide(CP_ACP, 0, text);
  if (!wide)
    ThrowLastError("cannot convert \"" + text + "\" from the ANSI code page");
  return std::move(*wide);
}

std::wstring Utf8ToWide(const std::string& text) {
  // The flag makes malformed bytes fail the call; without it they would be silently replaced.
  std::optional<std::wstring> wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, text);
  if (!wide)
    ThrowLastError("cannot convert \"" + text + "\" from UTF-8");
  return std::move(*wide);
}

std::string WideToUtf8(const std::wstring& text) {
  return FromWide(CP_UTF8, text);
}

std::string AnsiToUtf8(const std::string& text) {
  return WideToUtf8(ToWide(CP_ACP, 0, text).value_or(std::wstring()));
}

std::string WideToAnsi(const std::wstring& text) {
  return FromWide(CP_ACP, text);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // A failed comparison returns 0, which is not CSTR_EQUAL, so it counts as unequal.
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool EqualPathsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  // An empty view may hold a null pointer, which CompareStringOrdinal rejects, so empty texts are
  // settled first.
  if (a.empty() || b.empty())
    return a.empty() && b.empty();
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace platform
