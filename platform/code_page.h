#pragma once
// The system's ANSI code page: its lead bytes, and conversions the shell's wide interfaces need.

#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace platform {

// The lead bytes of the system's ANSI code page, as the system reports them.
common::LeadByteSet AnsiLeadBytes();

// `text`, a byte string in the ANSI code page, as UTF-16. Raises SystemError naming `text`.
std::wstring AnsiToWide(const std::string& text);

// `text`, UTF-8, as UTF-16. Raises SystemError for bytes that are no UTF-8.
std::wstring Utf8ToWide(const std::string& text);

// `text`, UTF-16, as UTF-8.
std::string WideToUtf8(const std::wstring& text);

// `text` in the ANSI code page, as UTF-8; bytes the code page does not map come out as the
// system's replacement character.
std::string AnsiToUtf8(const std::string& text);

// `text`, UTF-16, in the ANSI code page; characters the code page lacks come out as its default
// character.
std::string WideToAnsi(const std::wstring& text);

// Whether two ANSI strings are equal without regard to letter case, compared as the system
// compares texts of the user's locale (double-byte characters taken whole).
bool EqualIgnoringCase(const std::string& a, const std::string& b);

// Whether two UTF-16 path texts are equal without regard to letter case, compared as the file
// system compares names: letter by letter, folded to upper case, whatever the user's locale.
bool EqualPathsIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform
