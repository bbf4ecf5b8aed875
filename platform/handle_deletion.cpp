#include "platform/handle_deletion.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/paths/removal_scope.h"
#include "platform/file_handle.h"

namespace platform {
namespace {

// Opens the file or directory `path` without following a reparse point at its end; DELETE access
// only when asked.
FileHandle OpenAsItself(const std::string& path, bool forDeletion) {
  constexpr DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
  return FileHandle(CreateFileA(path.c_str(),
                                (forDeletion ? DELETE : DWORD{0}) | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr));
}

// The opened object's attributes, or nothing when the system cannot tell them.
std::optional<DWORD> AttributesOf(const FileHandle& handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle.get(), &information))
    return std::nullopt;
  return information.dwFileAttributes;
}

bool IsDirectory(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsReparsePoint(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The final path of the opened object in the manifests' form, or nothing when the system gives
// none, it has another form, or a character of it has no byte sequence in the ANSI code page.
std::optional<std::string> FinalPath(const FileHandle& handle) {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle.get(), wide.data(), static_cast<DWORD>(wide.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0)
      return std::nullopt;
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(length + 1);  // cut short: the length asked for includes the terminator
  }
  BOOL defaulted = FALSE;
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          nullptr, 0, nullptr, &defaulted);
  if (size <= 0 || defaulted)
    return std::nullopt;
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      ansi.data(), size, nullptr, &defaulted);
  if (defaulted)
    return std::nullopt;
  return common::PathOfFinalPath(ansi);
}

}  // namespace

Deletion DeleteThroughHandle(const std::string& path, bool directory,
                             const FinalPathCheck& mayRemove) {
  const FileHandle handle = OpenAsItself(path, true);
  if (!handle.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {DeletionOutcome::Missing};
    return {DeletionOutcome::Failed, error};
  }
  const std::optional<DWORD> attributes = AttributesOf(handle);
  if (!attributes || IsReparsePoint(*attributes))
    return {DeletionOutcome::Refused};
  // A directory where a file was listed, or the other way round: no such file (or directory).
  if (IsDirectory(*attributes) != directory)
    return {DeletionOutcome::Missing};
  const std::optional<std::string> finalPath = FinalPath(handle);
  if (!finalPath || !mayRemove(*finalPath))
    return {DeletionOutcome::Refused};
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (!SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition,
                                  sizeof disposition))
    return {DeletionOutcome::Failed, GetLastError()};
  return {DeletionOutcome::Deleted};
}

std::string FinalDirectoryPath(const std::string& path) {
  const FileHandle handle = OpenAsItself(path, false);
  const std::optional<DWORD> attributes =
      handle.valid() ? AttributesOf(handle) : std::optional<DWORD>();
  if (!attributes || IsReparsePoint(*attributes) || !IsDirectory(*attributes))
    return {};
  return FinalPath(handle).value_or(std::string());
}

}  // namespace platform
