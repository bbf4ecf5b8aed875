/*
 * Checks that ShellOpen reports success for a program that exists and failure for one that does
 * not, with both the open and the runas verb.
 */
#include "platform/shell_execute.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

// Builds a full path from the system directory, so the program found does not depend on a search
// path.
std::string SystemProgram(const char* name) {
  char directory[MAX_PATH] = {};
  EXPECT_GT(GetSystemDirectoryA(directory, MAX_PATH), 0u);
  return std::string(directory) + "\\" + name;
}

TEST(ShellExecute, StartsAProgramWithEitherVerb) {
  // hostname.exe prints a line and ends at once.
  for (const ShellVerb verb : {ShellVerb::Open, ShellVerb::RunAs})
    EXPECT_TRUE(ShellOpen(nullptr, SystemProgram("hostname.exe"), verb))
        << (verb == ShellVerb::RunAs ? "runas" : "open");
}

TEST(ShellExecute, AMissingFileIsAFailure) {
  test_support::TempDirectory temp;
  for (const ShellVerb verb : {ShellVerb::Open, ShellVerb::RunAs})
    EXPECT_FALSE(ShellOpen(nullptr, temp / "missing.exe", verb));
}

}  // namespace
}  // namespace platform
