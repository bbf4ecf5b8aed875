/*
 * Checks the log lines that open and close a run: RunStartLine formats the facts about the start,
 * and ExitCodeLine joins a code with its meaning from ExitCodeTable.
 */
#include "common/run/run_log_lines.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(RunLogLines, StartLineNamesProgramSwitchesAndSystem) {
  // The command line is put between quotes as it is; quotes inside it are not escaped.
  EXPECT_EQ(RunStartLine({.Program = "unInstall.exe",
                          .Version = "1.0.0",
                          .CommandLine = "/S /LOG=\"C:\\my logs\\u.log\"",
                          .AnsiCodePage = 936,
                          .Language = 1,
                          .Elevated = true}),
            "unInstall.exe 1.0.0 started; command line \"/S /LOG=\"C:\\my logs\\u.log\"\"; ANSI "
            "code page 936; language 1; elevated: yes");
  // An empty version also drops its blank, while an empty command line still shows its pair of
  // quotes.
  EXPECT_EQ(RunStartLine({.Program = "unInstall.exe",
                          .Version = "",
                          .CommandLine = "",
                          .AnsiCodePage = 1252,
                          .Language = 0,
                          .Elevated = false}),
            "unInstall.exe started; command line \"\"; ANSI code page 1252; language 0; "
            "elevated: no");
}

TEST(RunLogLines, ExitLineGivesTheMeaningFromTheTable) {
  EXPECT_EQ(ExitCodeLine(ExitCode::Success), "exit code 0: success");
  EXPECT_EQ(ExitCodeLine(ExitCode::NotInstalled),
            "exit code 1605: no installation beside the uninstaller");
  // Ties every row to its log line, so a meaning changed in the table must show up in the log
  // unaltered.
  for (const ExitCodeInfo& info : ExitCodeTable())
    EXPECT_EQ(ExitCodeLine(info.Code),
              "exit code " + std::to_string(ToInt(info.Code)) + ": " + std::string(info.Meaning));
  // No row has this code, so the line ends after the number, without a colon.
  EXPECT_EQ(ExitCodeLine(static_cast<ExitCode>(5)), "exit code 5");
}

}  // namespace
}  // namespace common
