/*
 * Turns the text after a program's name into a CommandLine, or into an error that says why it is
 * not valid. ParseCommandLine walks the text from left to right: it tests the untouched rest of
 * the line for /D= first, and otherwise takes one argument at a time from NextArgument, which
 * moves the position they share. The first error ends the walk. UsageText lists switches from the
 * same SwitchSet that steers the parser.
 */
#include "common/run/command_line.h"

#include "common/bytes/dbcs.h"

namespace common {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The next argument from `pos`: blanks end it outside double quotes, and the quotes themselves
// are dropped. `raw` is the argument as written. Nothing when only blanks are left.
struct Argument {
  std::string Value;
  // A view into the parsed text, valid only as long as that text lives.
  std::string_view Raw;
  bool UnclosedQuote = false;
};

// Leaves `pos` on the blank that ended the argument, or at the end of the text, ready for the next
// call. Quotes may open anywhere: /LOG="a b" gives the value /LOG=a b. A backslash does not escape
// a quote.
std::optional<Argument> NextArgument(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos]))
    ++pos;
  if (pos >= text.size())
    return std::nullopt;
  const std::size_t start = pos;
  Argument argument;
  bool quoted = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      argument.Value += c;
    }
  }
  argument.Raw = text.substr(start, pos - start);
  argument.UnclosedQuote = quoted;
  return argument;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    c = AsciiUpper(c);
  return upper;
}

// `name` must be in upper case, because only `text` is upper-cased before the comparison.
bool StartsWithSwitch(std::string_view text, std::string_view name) {
  return text.size() >= name.size() && Upper(text.substr(0, name.size())) == name;
}

void SetOnce(bool& flag, std::string_view name, std::string& error) {
  if (flag)
    error = "the switch " + std::string(name) + " is given twice";
  flag = true;
}

}  // namespace

CommandLineParse ParseCommandLine(std::string_view text, const SwitchSet& allowed) {
  CommandLineParse parse;
  CommandLine line;
  std::string error;
  std::size_t pos = 0;
  while (error.empty()) {
    // Looks ahead without moving `pos`: NextArgument would end the directory of /D= at its first
    // blank.
    std::size_t start = pos;
    while (start < text.size() && IsBlank(text[start]))
      ++start;
    if (start >= text.size())
      break;
    const std::string_view rest = text.substr(start);
    // /D= takes the rest of the line as it stands; in quotes as a whole, up to the last quote.
    if (allowed.Destination && (StartsWithSwitch(rest, "/D=") || StartsWithSwitch(rest, "\"/D="))) {
      std::string value;
      if (rest.front() == '"') {
        const std::size_t close = rest.rfind('"');
        std::size_t after = close + 1;
        while (after < rest.size() && IsBlank(rest[after]))
          ++after;
        // A last quote at 0 is the opening one, so nothing closes the switch.
        if (close == 0 || after != rest.size()) {
          error = "the quoted switch /D= must end the line with its closing quote";
          break;
        }
        // In "/D=C:\My App" the closing quote is at 13, so the 9 characters from 4 on are the
        // directory.
        value = std::string(rest.substr(4, close - 4));
      } else {
        value = std::string(rest.substr(3));
      }
      if (value.empty()) {
        error = "the switch /D= needs a directory";
        break;
      }
      line.Destination = std::move(value);
      break;
    }
    const std::optional<Argument> argument = NextArgument(text, pos);
    if (!argument)
      break;
    if (argument->UnclosedQuote) {
      error = "the argument " + std::string(argument->Raw) + " has no closing quote";
      break;
    }
    const std::string& value = argument->Value;
    const std::string upper = Upper(value);
    // The quotes are already dropped, so a quoted "/S" matches too. A switch that `allowed` leaves
    // out fails its test here and falls through to the unknown-switch branch.
    if (upper == "/S" && allowed.Silent) {
      SetOnce(line.Silent, "/S", error);
      parse.SilentSeen = true;
    } else if (upper == "/P" && allowed.Passive) {
      SetOnce(line.Passive, "/P", error);
    } else if (upper == "/?") {
      SetOnce(line.Help, "/?", error);
    } else if (StartsWithSwitch(value, "/LOG=") && allowed.Log) {
      if (line.LogPath) {
        error = "the switch /LOG= is given twice";
      } else if (value.size() == 5) {
        error = "the switch /LOG= needs a file name";
      } else {
        // Cut from `value`, not from `upper`, so the file name keeps its letter case.
        line.LogPath = value.substr(5);
      }
    } else if (!value.empty() && value.front() == '/') {
      error = "unknown switch " + std::string(argument->Raw);
    } else {
      error = "unexpected argument " + std::string(argument->Raw) + " (switches start with /)";
    }
  }
  // A /S later on the line still silences the report of an earlier error.
  if (!parse.SilentSeen && allowed.Silent) {
    std::size_t scan = 0;
    while (const std::optional<Argument> argument = NextArgument(text, scan)) {
      if (Upper(argument->Value) == "/S") {
        parse.SilentSeen = true;
        break;
      }
      // What follows /D= belongs to the directory: the /S in /D=C:\My /S is no switch.
      if (StartsWithSwitch(argument->Raw, "/D=") || StartsWithSwitch(argument->Raw, "\"/D="))
        break;
    }
  }
  // Tested after the walk, so the order of the two switches does not matter.
  if (error.empty() && line.Silent && line.Passive)
    error = "the switches /S and /P exclude each other";
  if (!error.empty()) {
    parse.Error = std::move(error);
    return parse;
  }
  parse.Line = std::move(line);
  return parse;
}

std::string UsageText(const SwitchSet& allowed) {
  std::string text = "Switches:";
  const auto add = [&text](std::string_view entry) {
    text += "\r\n";
    text += entry;
  };
  if (allowed.Silent)
    add("/S\tsilent: no window, no message box");
  if (allowed.Passive)
    add("/P\tpassive: only the progress page, no choices");
  if (allowed.Log)
    add("/LOG=FILE\twrite a log to FILE");
  add("/?\tthis list");
  if (allowed.Destination)
    add("/D=DIR\tinstallation directory; last, the rest of the line");
  return text;
}

}  // namespace common
