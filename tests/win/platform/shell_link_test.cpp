/*
 * Checks the shell's folder lookup and the saving and reading of shell links. The link tests hold
 * a ComApartment for their whole length, as the link calls work through COM. One link goes to the
 * real desktop and is read back, another into a folder that does not exist.
 */
#include "platform/shell_link.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/com_apartment.h"
#include "platform/file_system.h"
#include "platform/shell_folders.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

TEST(ShellFolders, DesktopAndProgramsMenuAreDirectories) {
  for (const int folderId : {kDesktopFolder, kProgramsFolder}) {
    const auto path = SpecialFolderPath(folderId);
    ASSERT_TRUE(path.has_value()) << folderId;
    EXPECT_TRUE(DirectoryExists(*path)) << *path;
    // Callers add "\" and a name themselves, as the link path in the next test does.
    EXPECT_NE(path->back(), '\\') << *path;
  }
}

// A shell link saved on the system's real desktop reads back with the fields that were set.
TEST(ShellLink, SavedOnTheDesktopReadsBack) {
  // Declared first, so it is destroyed last, after the link calls and the other locals are done.
  const ComApartment com;
  const test_support::TempDirectory temp;
  const std::string target = temp / "tool.exe";
  test_support::WriteFileForTest(target, "MZ");
  const auto desktop = SpecialFolderPath(kDesktopFolder);
  ASSERT_TRUE(desktop.has_value());
  // The process id keeps test programs running at the same time from using the same link name.
  const std::string link =
      *desktop + "\\setupkit_" + std::to_string(GetCurrentProcessId()) + ".lnk";

  const ShellLinkFields fields{target, temp.path() + "\\", temp / "1.ico"};
  ASSERT_TRUE(SaveShellLink(fields, link));
  const ShellLinkFields read = ReadShellLink(link);
  // The fields are already in memory, so the link leaves the desktop before a comparison can fail.
  EXPECT_TRUE(DeleteFileA(link.c_str()));
  EXPECT_EQ(read.Path, fields.Path);
  EXPECT_EQ(read.WorkingDirectory, fields.WorkingDirectory);
  EXPECT_EQ(read.IconLocation, fields.IconLocation);
}

TEST(ShellLink, SaveIntoAMissingFolderIsFalse) {
  const ComApartment com;
  const test_support::TempDirectory temp;
  const ShellLinkSave save =
      SaveShellLink({temp / "x.exe", temp.path() + "\\", ""}, temp / "missing\\x.lnk");
  EXPECT_FALSE(save);
  // The failure must be placed at the step that writes the file, not at an earlier one.
  EXPECT_STREQ(save.FailedStep, "Save");
  EXPECT_TRUE(FAILED(save.Result)) << std::hex << save.Result;
}

}  // namespace
}  // namespace platform
