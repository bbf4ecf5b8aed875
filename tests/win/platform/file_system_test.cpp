#include "platform/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A fresh directory under the temporary folder, removed with its contents afterwards.
class TempDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    dir_ = std::string(temp) + "platform_test_" + std::to_string(GetCurrentProcessId()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr)) << dir_;
  }
  void TearDown() override { RemoveTree(dir_); }

  static void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..")
          continue;
        const std::string child = path + "\\" + name;
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(child);
        } else {
          DeleteFileA(child.c_str());
        }
      } while (FindNextFileA(search, &entry));
      FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
  }

  void MakeFile(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const HANDLE file = CreateFileA((dir_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }

  std::string dir_;
};

TEST_F(TempDirectory, MissingDirectoryCountsAsEmpty) {
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\not-there"));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\not\\there\\either"));
}

TEST_F(TempDirectory, NewDirectoryIsEmpty) {
  EXPECT_TRUE(DirectoryExists(dir_));
  EXPECT_TRUE(DirectoryIsEmpty(dir_));
}

TEST_F(TempDirectory, AnyEntryMakesItNotEmpty) {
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
    SetFileAttributesA((dir_ + "\\" + c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileA((dir_ + "\\" + c.name).c_str()));
    EXPECT_TRUE(DirectoryIsEmpty(dir_)) << "after removing " << c.name;
  }
}

TEST_F(TempDirectory, SubdirectoryMakesItNotEmpty) {
  ASSERT_TRUE(CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr));
  EXPECT_FALSE(DirectoryIsEmpty(dir_));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\sub"));
}

TEST_F(TempDirectory, FileIsNoDirectory) {
  MakeFile("file.bin");
  EXPECT_FALSE(DirectoryExists(dir_ + "\\file.bin"));
  EXPECT_TRUE(FileExists(dir_ + "\\file.bin"));
  EXPECT_TRUE(DirectoryIsEmpty(dir_ + "\\file.bin"));  // not a directory, so nothing to find in it
}

}  // namespace
}  // namespace platform
