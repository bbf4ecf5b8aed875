/*
 * Checks how ParseCommandLine turns the text of a command line into either a filled CommandLine or
 * an error text, and how UsageText lists the switches. The switch set passed in decides what is
 * known, so the same parser serves the installer and the uninstaller. SilentSeen is reported
 * beside the error, which tells a caller whether /S was met on a line that could not be used.
 */
#include "common/run/command_line.h"

#include <gtest/gtest.h>

// The tables name only the members a case sets; GCC 12 warns of the others, left to their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace common {
namespace {

// Expected is compared as a whole, so a switch that a case does not name must have stayed at its
// default.
struct LineCase {
  const char* Name;
  const char* Text;
  CommandLine Expected;
};

TEST(CommandLine, ValidLinesOfTheInstaller) {
  // An unquoted /D= takes everything up to the end of the line: in "/D=C:\x /S" the directory is
  // "C:\x /S" and Silent stays false. With quotes around the whole switch, the quotes are dropped
  // and the blanks inside are kept.
  const LineCase cases[] = {
      {"nothing", "", {}},
      {"blanks only", "  \t ", {}},
      {"silent", "/S", {.Silent = true}},
      {"case-insensitive", "/s /log=x.log", {.Silent = true, .LogPath = "x.log"}},
      {"passive", "/P", {.Passive = true}},
      {"help", "/?", {.Help = true}},
      {"destination takes the rest with blanks",
       "/S /D=C:\\Silent Target\\App",
       {.Silent = true, .Destination = "C:\\Silent Target\\App"}},
      {"destination keeps trailing blanks and quotes inside",
       "/d=C:\\a \"b\"  ",
       {.Destination = "C:\\a \"b\"  "}},
      {"destination switch in quotes as a whole",
       "/S \"/D=C:\\Program Files\\App\"",
       {.Silent = true, .Destination = "C:\\Program Files\\App"}},
      {"destination that looks like a switch", "/D=C:\\x /S", {.Destination = "C:\\x /S"}},
      {"log value in quotes",
       "/LOG=\"C:\\my logs\\setup.log\" /S",
       {.Silent = true, .LogPath = "C:\\my logs\\setup.log"}},
      {"log switch in quotes", "\"/LOG=C:\\a b.log\"", {.LogPath = "C:\\a b.log"}},
      {"tabs between switches", "/S\t/LOG=l", {.Silent = true, .LogPath = "l"}},
  };
  for (const LineCase& c : cases) {
    const CommandLineParse parse = ParseCommandLine(c.Text, kInstallerSwitches);
    // Must be an ASSERT, since the next line dereferences parse.Line.
    ASSERT_TRUE(parse.Line) << c.Name << ": " << parse.Error;
    EXPECT_EQ(*parse.Line, c.Expected) << c.Name;
    EXPECT_TRUE(parse.Error.empty()) << c.Name;
  }
}

struct ErrorCase {
  const char* Text;
  const char* Culprit;  // a part of the error text that names what is wrong
  bool SilentSeen;
};

TEST(CommandLine, BadLinesNameTheCulprit) {
  // An /S counts as seen even after an unknown switch, as in "/Q /S", but not after a quoted /D=,
  // where nothing more may follow.
  const ErrorCase cases[] = {
      {"/X", "unknown switch /X", false},
      {"/S /Silent", "unknown switch /Silent", true},
      {"/Q /S", "unknown switch /Q", true},
      {"setup", "unexpected argument setup", false},
      {"/LOG=", "/LOG= needs a file name", false},
      {"/LOG=\"\"", "/LOG= needs a file name", false},
      {"/D=", "/D= needs a directory", false},
      {"/S /D=", "/D= needs a directory", true},
      {"\"/D=C:\\x\" /S", "must end the line", false},
      {"/S /S", "/S is given twice", true},
      {"/LOG=a /LOG=b", "/LOG= is given twice", false},
      {"/S /P", "/S and /P exclude each other", true},
      {"/LOG=\"C:\\a b", "no closing quote", false},
      {"/D", "unknown switch /D", false},
  };
  for (const ErrorCase& c : cases) {
    const CommandLineParse parse = ParseCommandLine(c.Text, kInstallerSwitches);
    EXPECT_FALSE(parse.Line) << c.Text;
    // Looks for a part of the text only, so the words around the culprit may change.
    EXPECT_NE(parse.Error.find(c.Culprit), std::string::npos) << c.Text << " gave: " << parse.Error;
    EXPECT_EQ(parse.SilentSeen, c.SilentSeen) << c.Text;
  }
}

TEST(CommandLine, TheUninstallerKnowsOnlyItsSwitches) {
  const CommandLineParse silent = ParseCommandLine("/S /LOG=u.log", kUninstallerSwitches);
  ASSERT_TRUE(silent.Line);
  EXPECT_EQ(*silent.Line, (CommandLine{.Silent = true, .LogPath = "u.log"}));
  // Both are valid for the installer; here they must fail as unknown, not be accepted and ignored.
  for (const char* text : {"/P", "/D=C:\\x"}) {
    const CommandLineParse parse = ParseCommandLine(text, kUninstallerSwitches);
    EXPECT_FALSE(parse.Line) << text;
    EXPECT_NE(parse.Error.find("unknown switch"), std::string::npos) << text;
  }
}

TEST(CommandLine, UsageListsExactlyTheProgramsSwitches) {
  const std::string installer = UsageText(kInstallerSwitches);
  for (const char* entry : {"/S", "/P", "/D=DIR", "/LOG=FILE", "/?"})
    EXPECT_NE(installer.find(entry), std::string::npos) << entry;
  const std::string uninstaller = UsageText(kUninstallerSwitches);
  EXPECT_NE(uninstaller.find("/S"), std::string::npos);
  // The search covers the whole usage text, so even a passing mention of /P in the uninstaller's
  // help fails the test.
  EXPECT_EQ(uninstaller.find("/P"), std::string::npos);
  EXPECT_EQ(uninstaller.find("/D="), std::string::npos);
}

}  // namespace
}  // namespace common
