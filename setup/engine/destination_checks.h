#pragma once
// The checks a destination passes before anything is written into it.

#include <optional>
#include <string>

#include "common/bytes/dbcs.h"
#include "common/format/package_reach.h"
#include "common/texts/window_texts.h"

namespace setup {

// Why a destination was refused.
enum class DestinationRefusal {
  None,      // accepted
  Invalid,   // no drive C to Z, a root, or another form the rules refuse
  TooLong,   // a path of the package below it would exceed the ANSI path limits
  NotEmpty,  // an existing directory that holds something
};

struct DestinationCheck {
  std::string DestDir;  // the text as trimmed
  bool Accepted = false;
  DestinationRefusal Refusal = DestinationRefusal::None;
  // For a rejected destination: the message page's text, or nothing to leave it as it was.
  std::optional<std::string> Message;
};

// Trims `typedText` and tests it: first that it is a valid destination with room below it for
// the package's `reach` (when known) within the ANSI path limits, then that it is empty or
// missing, or is `replaced` (letter case aside): the folder of the installed version that the run
// removes before it writes. The messages are those of `language` in `texts`; `leadBytes` are the
// ANSI code page's.
DestinationCheck CheckDestination(const std::string& typedText, int language,
                                  const common::WindowTexts& texts,
                                  const std::optional<common::InstallReach>& reach,
                                  const common::LeadByteSet& leadBytes,
                                  const std::optional<std::string>& replaced = std::nullopt);

}  // namespace setup
