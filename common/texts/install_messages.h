#pragma once
// The messages with which the installation run rejects a destination, as bytes of the language's
// code page.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// For a destination that is no valid installation directory: three lines in `language` joined by
// CR LF with none after the last; in Simplified Chinese for an index other than 0, 1 and 2.
std::string InvalidDestinationMessage(int language);

// For a destination below which the product's paths would be too long for the system: three lines
// in `language`, as above.
std::string DestinationTooLongMessage(int language);

// For a destination that exists and is not empty: eleven lines joined by CR LF with none after
// the last, naming `destination` in lines 2 and 10. Nothing for a language index other than 0,
// 1 and 2.
std::optional<std::string> NotEmptyMessage(int language, std::string_view destination);

// Before the installed version in `folder` is removed for this one: three lines joined by CR LF
// with none after the last, naming `version` (left out when empty) and `folder` in the first,
// ending in a yes-or-no question. Nothing for a language index other than 0, 1 and 2.
std::optional<std::string> ReplaceVersionMessage(int language, std::string_view version,
                                                 std::string_view folder);

}  // namespace common
