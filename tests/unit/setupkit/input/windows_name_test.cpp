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

}  // namespace
}  // namespace setupkit
