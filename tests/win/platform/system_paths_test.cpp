/*
 * Checks the path of the running program, the temporary folder and the private folders made below
 * it. One test changes the TMP variable of the whole process for a moment, so it puts the old
 * value back before it checks anything.
 */
#include "platform/system_paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/file_system.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

TEST(SystemPaths, ModulePathIsThisTestProgram) {
  const std::string path = ModulePath();
  EXPECT_TRUE(FileExists(path)) << path;
  // A colon and backslash at index 1 mean a drive letter comes first: "C:\x" passes, "\\server\x"
  // does not.
  EXPECT_EQ(path.find(":\\"), 1u) << path;
  EXPECT_NE(path.rfind("\\platform_tests.exe"), std::string::npos) << path;
}

TEST(SystemPaths, TempDirectoryExistsAndEndsInABackslash) {
  const std::optional<std::string> temp = TempDirectory();
  ASSERT_TRUE(temp.has_value());
  EXPECT_TRUE(DirectoryExists(*temp)) << *temp;
  EXPECT_EQ(temp->back(), '\\');
}

TEST(SystemPaths, TempDirectoryIsNothingWhenTheSystemNamesAMissingOne) {
  char saved[MAX_PATH + 1] = {};
  // Windows looks at TMP before its other choices for the temporary folder, so changing it is
  // enough. The test needs it to be set.
  ASSERT_NE(GetEnvironmentVariableA("TMP", saved, sizeof saved), 0u);
  const std::string missing = std::string(saved) + "\\no-such-folder";
  SetEnvironmentVariableA("TMP", missing.c_str());
  const std::optional<std::string> temp = TempDirectory();
  const std::optional<std::string> folder = CreatePrivateTempFolder("x");
  SetEnvironmentVariableA("TMP", saved);
  EXPECT_FALSE(temp.has_value()) << *temp;
  EXPECT_FALSE(folder.has_value()) << *folder;
}

TEST(SystemPaths, PrivateTempFoldersAreNewEachTime) {
  std::set<std::string> folders;
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::string> folder = CreatePrivateTempFolder("setupkit-test-");
    ASSERT_TRUE(folder.has_value());
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(folder->rfind(*TempDirectory() + "setupkit-test-", 0), 0u) << *folder;
    EXPECT_TRUE(DirectoryIsEmpty(*folder)) << *folder;
    folders.insert(*folder);
  }
  // A set drops duplicates, so three entries mean three different names.
  EXPECT_EQ(folders.size(), 3u);
  for (const std::string& folder : folders)
    test_support::RemoveTree(folder);
}

}  // namespace
}  // namespace platform
