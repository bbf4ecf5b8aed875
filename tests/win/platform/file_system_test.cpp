/*
 * Checks how files, directories and missing paths are told apart, and what counts as an empty
 * directory. The fixture gives each test an empty directory, and MakeFile fills it through the
 * Windows API itself, so the functions under test are not used to set up their own cases.
 */
#include "platform/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

// A fresh directory for each test, removed with its contents afterwards.
class DirectoryTest : public ::testing::Test {
 protected:
  // CREATE_NEW makes a name already in use a failure. The assertion ends only this helper; the
  // calling test goes on, marked as failed.
  void MakeFile(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const HANDLE file = CreateFileA((dir_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }

  test_support::TempDirectory temp_;
  // Refers to the path inside temp_, so temp_ must stay declared before it: members are
  // initialised in order of declaration.
  const std::string& dir_ = temp_.path();
};

TEST_F(DirectoryTest, MissingDirectoryCountsAsEmpty) {
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\not-there"));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\not\\there\\either"));
}

TEST_F(DirectoryTest, NewDirectoryIsEmpty) {
  EXPECT_TRUE(DirectoryExists(dir_));
  EXPECT_TRUE(DirectoryIsEmpty(dir_));
}

TEST_F(DirectoryTest, AnyEntryMakesItNotEmpty) {
  const struct {
    const char* name;
    DWORD attributes;
  } cases[] = {
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN},
      {"system.dat", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN},
      {"readonly.txt", FILE_ATTRIBUTE_READONLY},
  };
  for (const auto& c : cases) {
    MakeFile(c.name, c.attributes);
    EXPECT_FALSE(DirectoryIsEmpty(dir_)) << c.name;
    // DeleteFileA refuses a read-only file, so the attributes are reset first. Each case then
    // starts from an empty directory again.
    SetFileAttributesA((dir_ + "\\" + c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileA((dir_ + "\\" + c.name).c_str()));
    EXPECT_TRUE(DirectoryIsEmpty(dir_)) << "after removing " << c.name;
  }
}

TEST_F(DirectoryTest, SubdirectoryMakesItNotEmpty) {
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr));
  // An empty subdirectory is an entry of its parent, while its own "." and ".." do not count.
  EXPECT_FALSE(DirectoryIsEmpty(dir_));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\sub"));
}

TEST_F(DirectoryTest, FileIsNoDirectory) {
  MakeFile("file.bin");
  EXPECT_FALSE(DirectoryExists(dir_ + "\\file.bin"));
  EXPECT_TRUE(FileExists(dir_ + "\\file.bin"));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\file.bin"));  // not a directory, so nothing to find in it
}

}  // namespace
}  // namespace platform
