#pragma once
// Settings of the user's regional options.

#include <string>

namespace platform {

// The user's thousands separator, read from the regional settings on the first call and kept
// for the program's life; "," when the system gives none.
const std::string& ThousandsSeparator();

}  // namespace platform
