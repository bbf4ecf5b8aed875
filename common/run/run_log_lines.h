#pragma once
// The lines that open and close the log of a run, the same in both programs: what started, with
// what, on which system settings; and the exit code it ended with and what that code means.

#include <string>
#include <string_view>

#include "common/run/exit_codes.h"

namespace common {

struct RunStart {
  std::string_view Program;      // the program's file name
  std::string_view Version;      // empty when the program has none
  std::string_view CommandLine;  // the text after the program's name, as given
  unsigned AnsiCodePage = 0;
  int Language = 0;  // the run's language index, as read or chosen
  bool Elevated = false;
};

// "unInstall.exe 1.0.0 started; command line "/S /LOG=u.log"; ANSI code page 936; language 1;
// elevated: yes". Without a version the program's name is followed by " started" directly.
std::string RunStartLine(const RunStart& start);

// "exit code 1602: cancelled by the user": the code and its meaning in the table of exit codes;
// the code alone when it is not in the table.
std::string ExitCodeLine(ExitCode code);

}  // namespace common
