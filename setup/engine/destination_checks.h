#pragma once
// The checks a destination passes before anything is written into it.

#include <optional>
#include <string>

#include "common/bytes/dbcs.h"
#include "common/format/package_reach.h"

namespace setup {

struct DestinationCheck {
  std::string DestDir;  // the text as trimmed
  bool Accepted = false;
  // For a rejected destination: the message page's text, or nothing to leave it as it was.
  std::optional<std::string> Message;
};

// Trims `typedText` and tests it: first that it is a valid destination with room below it for
// the package's `reach` (when known) within the ANSI path limits, then that it is empty or
// missing. The messages are those of `language`; `leadBytes` are the ANSI code page's.
DestinationCheck CheckDestination(const std::string& typedText, int language,
                                  const std::optional<common::InstallReach>& reach,
                                  const common::LeadByteSet& leadBytes);

}  // namespace setup
