/*
 * Checks the figures for a present and an absent drive, and that asking leaves the process error
 * mode alone.
 */
#include "platform/drive_space.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DriveSpace, SystemDriveHasATotalAboveItsFreeSpace) {
  const DriveSpace space = QueryDriveSpace('C');
  EXPECT_GT(space.Total, 0);
  EXPECT_GE(space.Free, 0);
  EXPECT_LE(space.Free, space.Total);
}

// A letter no drive stands for: both figures unknown, and no box waits for a user.
TEST(DriveSpace, MissingDriveGivesMinusOneForBoth) {
  const DWORD drives = GetLogicalDrives();
  char letter = 0;
  // Bit 0 stands for A, so Z is bit 25. The search stops at the first clear bit and never tries A
  // to C.
  for (char candidate = 'Z'; candidate >= 'D' && letter == 0; --candidate)
    if ((drives & (1u << (candidate - 'A'))) == 0)
      letter = candidate;
  ASSERT_NE(letter, 0) << "every drive letter is taken";
  const DriveSpace space = QueryDriveSpace(letter);
  EXPECT_EQ(space.Total, -1) << letter;
  EXPECT_EQ(space.Free, -1) << letter;
}

TEST(DriveSpace, LeavesTheProcessErrorModeAsItWas) {
  // Sets a known mode, 0, and keeps the old one to put back afterwards.
  const UINT before = SetErrorMode(0);
  (void)QueryDriveSpace('C');
  EXPECT_EQ(GetErrorMode(), 0u);
  SetErrorMode(before);
}

}  // namespace
}  // namespace platform
