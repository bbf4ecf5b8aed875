/*
 * Checks how directories are made, each test working in a temporary directory of its own.
 * CreateDirectoryWithParents answers with a bool, EnsureDirectory with one of three outcomes, and
 * MakeDirectory throws a SystemError. Their answers are compared with what DirectoryExists then
 * finds on disk.
 */
#include "platform/directories.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

using test_support::TempDirectory;

TEST(Directories, CreatesEveryMissingParent) {
  const TempDirectory temp;
  // The third path shares a\b with the first, so it also shows that parents already there are no
  // obstacle; the second ends in a backslash.
  for (const std::string& path : {temp / "a\\b\\c", temp / "d\\e\\", temp / "a\\b\\f"}) {
    EXPECT_TRUE(CreateDirectoryWithParents(path)) << path;
    EXPECT_TRUE(DirectoryExists(path)) << path;
  }
  EXPECT_TRUE(CreateDirectoryWithParents(temp.path())) << "an existing directory";
  EXPECT_EQ(test_support::ListDirectory(temp / "a\\b"), (std::vector<std::string>{"c", "f"}));
}

TEST(Directories, FileInTheWayFails) {
  const TempDirectory temp;
  test_support::WriteFileForTest(temp / "file", "x");
  EXPECT_FALSE(CreateDirectoryWithParents(temp / "file\\sub\\"));
  // The name itself is taken here, by a file: that something exists at the path is not enough for
  // success.
  EXPECT_FALSE(CreateDirectoryWithParents(temp / "file"));
}

TEST(Directories, EnsureDirectoryTellsWhetherItMadeThePath) {
  const TempDirectory temp;
  test_support::WriteFileForTest(temp / "file", "x");
  struct Case {
    std::string path;
    DirectoryOutcome outcome;
  };
  // In order: each case sees what the ones before it made.
  const Case cases[] = {
      {temp / "one", DirectoryOutcome::Created},  // its parent exists
      {temp / "one", DirectoryOutcome::Existed},
      {temp / "one\\", DirectoryOutcome::Existed},            // trailing backslash
      {temp / "two\\deep\\er\\", DirectoryOutcome::Created},  // parents missing
      {temp / "two\\deep", DirectoryOutcome::Existed},        // made on the way
      {temp / "file", DirectoryOutcome::Failed},              // a file in the way
      {temp / "file\\sub", DirectoryOutcome::Failed},         // below a file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnsureDirectory(c.path), c.outcome) << c.path;
    // Ties the outcome to the disk: both Created and Existed must leave a directory, and Failed
    // must leave none, even where a file has the name.
    EXPECT_EQ(DirectoryExists(c.path), c.outcome != DirectoryOutcome::Failed) << c.path;
  }
}

TEST(Directories, MakeDirectoryNamesWhatItCouldNotCreate) {
  const TempDirectory temp;
  MakeDirectory(temp / "one");
  EXPECT_TRUE(DirectoryExists(temp / "one"));
  // The parent "missing" is never made, and MakeDirectory does not make it, so the call has to
  // throw.
  const std::string orphan = temp / "missing\\child";
  try {
    MakeDirectory(orphan);
    FAIL() << "no error";
  } catch (const SystemError& error) {
    EXPECT_NE(std::string(error.what()).find(orphan), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace platform
