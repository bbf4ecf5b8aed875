#pragma once
// The switches of both programs, parsed once from the text after the program's name. Switches
// are case-insensitive and start with '/'. A value of /LOG= may be put in double quotes, or the
// whole switch may, to hold blanks. /D= is the last switch and takes the rest of the line as it
// stands, blanks included, the convention deployment tools use for it; a /D= switch put in
// double quotes as a whole ends at the closing quote.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Which switches a program takes; the others are unknown to it.
struct SwitchSet {
  bool Silent = true;        // /S
  bool Passive = false;      // /P
  bool Destination = false;  // /D=DIR
  bool Log = true;           // /LOG=FILE
};

inline constexpr SwitchSet kInstallerSwitches{
    .Silent = true, .Passive = true, .Destination = true, .Log = true};
inline constexpr SwitchSet kUninstallerSwitches{
    .Silent = true, .Passive = false, .Destination = false, .Log = true};

struct CommandLine {
  bool Silent = false;                     // no window, no message box
  bool Passive = false;                    // only the progress page, no choices, no message box
  bool Help = false;                       // /?: the switch list
  std::optional<std::string> Destination;  // /D=, exactly as given
  std::optional<std::string> LogPath;      // /LOG=

  bool Unattended() const noexcept { return Silent || Passive; }
  bool operator==(const CommandLine&) const = default;
};

struct CommandLineParse {
  // The switches; nothing when the line is not valid.
  std::optional<CommandLine> Line;
  // Why the line is not valid, naming the culprit; empty when it is.
  std::string Error;
  // Whether /S was seen, even on a line that is not valid: a silent program shows no box for
  // the error either.
  bool SilentSeen = false;
};

CommandLineParse ParseCommandLine(std::string_view text, const SwitchSet& allowed);

// The switch list for the usage box, one switch a line, CR LF between lines.
std::string UsageText(const SwitchSet& allowed);

}  // namespace common
