/*
 * Checks WindowsNameProblem from two sides: the first table fixes which names pass at all, the
 * second the exact wording of the refusal and, for a name with several faults, which of them is
 * reported.
 */
#include "tools/setupkit/input/windows_name.h"

#include <gtest/gtest.h>

#include <string>

namespace setupkit {
namespace {

TEST(WindowsName, RefusesWhatWindowsCannotNameAFile) {
  const struct {
    std::string Name;
    bool Usable;
  } cases[] = {
      {"readme.txt", true},
      {"\xE6\x96\x87.txt", true},
      {"con.txt.bak", false},
      {"CONSOLE", true},
      {"a<b", false},
      {"a?", false},
      {"tab\there", false},
      {"dot.", false},
      {"blank ", false},
      {"CON", false},
      {"nul.txt", false},
      {"com7", false},
      {"LPT1.log", false},
      {"aux .txt", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!WindowsNameProblem(c.Name).has_value(), c.Usable) << '"' << c.Name << '"';
}

// Names with two faults pin the order of the checks. "a\x01?" reports the control character and
// "a|b\x01" the bar, so characters are judged from left to right; "con." reports its trailing dot,
// so the ending is judged before the device name.
TEST(WindowsName, TheProblemNamesTheFirstFault) {
  const struct {
    std::string Name;
    std::string Problem;
  } cases[] = {
      {"", "it is empty"},
      {"a\x01?", "it contains a control character"},
      {"a|b\x01", "it contains the character '|', which Windows reserves"},
      {"a\\b", "it contains the character '\\', which Windows reserves"},
      {"a?.", "it contains the character '?', which Windows reserves"},
      {"con.", "it ends with a dot or a blank, which Windows strips"},
      {"Com3 .log", "it is the name of a Windows device"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsNameProblem(c.Name), c.Problem) << '"' << c.Name << '"';
}

}  // namespace
}  // namespace setupkit
