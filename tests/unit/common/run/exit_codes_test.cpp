/*
 * Pins the numbers behind the exit codes and checks the table that describes them for order,
 * completeness and filled-in texts.
 */
#include "common/run/exit_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace common {
namespace {

// The values are a promise to deployment tools and are documented; they must not move.
TEST(ExitCodes, ValuesAreTheDocumentedOnes) {
  EXPECT_EQ(ToInt(ExitCode::Success), 0);
  EXPECT_EQ(ToInt(ExitCode::DiskFull), 112);
  EXPECT_EQ(ToInt(ExitCode::DestinationNotEmpty), 145);
  EXPECT_EQ(ToInt(ExitCode::DestinationTooLong), 206);
  EXPECT_EQ(ToInt(ExitCode::DestinationInvalid), 267);
  EXPECT_EQ(ToInt(ExitCode::Cancelled), 1602);
  EXPECT_EQ(ToInt(ExitCode::Failed), 1603);
  EXPECT_EQ(ToInt(ExitCode::NotInstalled), 1605);
  EXPECT_EQ(ToInt(ExitCode::AnotherInstallRunning), 1618);
  EXPECT_EQ(ToInt(ExitCode::DamagedInstaller), 1620);
  EXPECT_EQ(ToInt(ExitCode::OldVersionNotRemoved), 1638);
  EXPECT_EQ(ToInt(ExitCode::BadCommandLine), 1639);
}

TEST(ExitCodes, TableIsAscendingWithAWingetNameForEveryInstallerFailure) {
  std::set<int> seen;
  // Starts below 0 so that the success row passes the strict comparison, which also rules out two
  // rows with one code.
  int last = -1;
  for (const ExitCodeInfo& info : ExitCodeTable()) {
    const int code = ToInt(info.Code);
    EXPECT_GT(code, last);
    last = code;
    seen.insert(code);
    EXPECT_FALSE(info.Meaning.empty()) << code;
    EXPECT_TRUE(info.Installer || info.Uninstaller) << code;
    // Success needs no winget response, nor does a row that only the uninstaller uses.
    if (info.Installer && code != 0) {
      EXPECT_FALSE(info.WingetResponse.empty()) << code;
    }
  }
  // Catches a row dropped from the table; a new code has to be added here by hand.
  for (int code : {0, 112, 145, 206, 267, 1602, 1603, 1605, 1618, 1620, 1638, 1639})
    EXPECT_TRUE(seen.count(code)) << code;
}

}  // namespace
}  // namespace common
