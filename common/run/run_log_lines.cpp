/*
 * Builds the first and last log lines as plain text without a line end; the closing one takes its
 * meaning from ExitCodeTable.
 */
#include "common/run/run_log_lines.h"

namespace common {

std::string RunStartLine(const RunStart& start) {
  std::string line(start.Program);
  if (!start.Version.empty()) {
    line += ' ';
    line += start.Version;
  }
  line += " started; command line \"";
  line += start.CommandLine;
  line += "\"; ANSI code page " + std::to_string(start.AnsiCodePage);
  line += "; language " + std::to_string(start.Language);
  line += start.Elevated ? "; elevated: yes" : "; elevated: no";
  return line;
}

std::string ExitCodeLine(ExitCode code) {
  std::string line = "exit code " + std::to_string(ToInt(code));
  // The loop does not stop at a match, so it relies on each code having one row; a second would
  // append its meaning too.
  for (const ExitCodeInfo& info : ExitCodeTable()) {
    if (info.Code == code) {
      line += ": ";
      line += info.Meaning;
    }
  }
  return line;
}

}  // namespace common
