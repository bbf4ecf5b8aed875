/*
 * Gives tests a directory of their own and small file helpers built directly on the Windows API.
 * The constructor clears and creates the directory, and the destructor removes it through the same
 * RemoveTree. The constructor throws on failure, while the read and write helpers report to the
 * running test instead.
 */
#include "tests/win/support/temp_directory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {

TempDirectory::TempDirectory() {
  char temp[MAX_PATH];
  if (GetTempPathA(MAX_PATH, temp) == 0)
    throw std::runtime_error("no temporary folder");
  // Null when no test is running, for which the plain name "test" is used.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? info->name() : "test";
  // A parameterised test's name holds a slash ("Name/Case"), which no folder name may.
  std::ranges::replace(name, '/', '_');
  // The temporary path already ends in a backslash. Process 1234 running test Foo gets
  // setupkit_1234_Foo.
  path_ = std::string(temp) + "setupkit_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  // Process ids are reused, so an earlier run may have left this name behind, and CreateDirectoryA
  // fails on an existing one.
  RemoveTree(path_);
  if (!CreateDirectoryA(path_.c_str(), nullptr))
    throw std::runtime_error("cannot create " + path_);
}

TempDirectory::~TempDirectory() {
  RemoveTree(path_);
}

// Works depth first, because RemoveDirectoryA takes only empty directories. A missing path passes
// through without an error, and failed deletions are not reported.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..")
        continue;
      const std::string child = path + "\\" + name;
      // A read-only entry could not be deleted otherwise.
      SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(search, &entry));
    // Closed before the directory is removed, since an open search keeps a handle on it.
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  // An empty file skips the read and gives an empty string. A read that comes up short counts as a
  // failure too.
  if (!bytes.empty() &&
      (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    ADD_FAILURE() << "cannot read " << path;
  }
  CloseHandle(file);
  return bytes;
}

void WriteFileForTest(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  // Ends only this function when it fails; the calling test carries on.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  // The order in which Windows finds entries depends on the file system, so sorting lets tests
  // compare against a fixed list.
  std::ranges::sort(names);
  return names;
}

}  // namespace test_support
