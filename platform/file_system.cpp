/*
 * Answers questions about paths from their attributes or a listing, and deletes files and empty
 * directories. A path whose attributes cannot be read is neither a directory, a file nor a reparse
 * point, so DirectoryExists and FileExists can both be false for it.
 */
#include "platform/file_system.h"

#include <windows.h>

#include "platform/errors.h"

namespace platform {
namespace {

// Owns a search handle, which must be closed with FindClose and not CloseHandle.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) noexcept : handle_(handle) {}
  ~FindHandle() {
    if (valid())
      FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const noexcept { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryIsEmpty(const std::string& path) {
  if (!DirectoryExists(path))
    return true;
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA((path + "\\*.*").c_str(), &entry));
  if (!search.valid())  // an existing directory always lists "." at least
    ThrowLastError("cannot list the directory " + path);
  // FindFirstFileA has already delivered one entry. Counting stops at 3, so a large directory is
  // not listed to its end: "." and ".." alone leave 2, one file more makes 3.
  int entries = 1;
  while (entries <= 2 && FindNextFileA(search.get(), &entry))
    ++entries;
  return entries == 2;
}

bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool DeleteFileAt(const std::string& path) {
  return DeleteFileA(path.c_str()) != 0;
}

bool RemoveEmptyDirectory(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != 0;
}

}  // namespace platform
