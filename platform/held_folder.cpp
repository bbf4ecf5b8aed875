#include "platform/held_folder.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "platform/errors.h"

namespace platform {
namespace {

HANDLE OpenFolderAsItself(const std::string& path, DWORD share) {
  return CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The identity and attributes of an opened folder; nothing when the system cannot say or it is
// no plain directory.
std::optional<BY_HANDLE_FILE_INFORMATION> PlainFolderInformation(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information))
    return std::nullopt;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return std::nullopt;
  return information;
}

}  // namespace

HeldFolder::HeldFolder(std::string path)
    : path_(std::move(path)),
      handle_(OpenFolderAsItself(path_, FILE_SHARE_READ | FILE_SHARE_WRITE)) {
  if (!handle_.valid())
    ThrowLastError("cannot hold the folder " + path_ + " open");
  const std::optional<BY_HANDLE_FILE_INFORMATION> information =
      PlainFolderInformation(handle_.get());
  if (!information) {
    throw SystemError("cannot hold the folder " + path_ + " open: it is no plain directory",
                      ERROR_DIRECTORY);
  }
  volume_ = information->dwVolumeSerialNumber;
  indexHigh_ = information->nFileIndexHigh;
  indexLow_ = information->nFileIndexLow;
}

bool HeldFolder::StillInPlace() const {
  // Opened again while the held handle denies deletion sharing: the new handle must share
  // everything, or it would be refused by our own.
  const FileHandle again(
      OpenFolderAsItself(path_, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
  if (!again.valid())
    return false;
  const std::optional<BY_HANDLE_FILE_INFORMATION> information = PlainFolderInformation(again.get());
  return information && information->dwVolumeSerialNumber == volume_ &&
         information->nFileIndexHigh == indexHigh_ && information->nFileIndexLow == indexLow_;
}

}  // namespace platform
