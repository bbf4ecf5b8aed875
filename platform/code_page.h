#pragma once
// The system's ANSI code page: its lead bytes, and conversions the shell's wide interfaces need.

#include <string>

#include "common/bytes/dbcs.h"

namespace platform {

// The lead bytes of the system's ANSI code page, as the system reports them.
common::LeadByteSet AnsiLeadBytes();

// `text`, a byte string in the ANSI code page, as UTF-16. Raises SystemError naming `text`.
std::wstring AnsiToWide(const std::string& text);

// Whether two ANSI strings are equal without regard to letter case, compared as the system
// compares texts of the user's locale (double-byte characters taken whole).
bool EqualIgnoringCase(const std::string& a, const std::string& b);

}  // namespace platform
