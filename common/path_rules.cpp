/*
 * Trims and tests directory paths byte by byte: both tests share the prefix check, but only the
 * removal test trims first, on a copy of its own.
 */
#include "common/path_rules.h"

namespace common {
namespace {

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasDrivePrefix(std::string_view path) {
  // A bare root such as "C:\" has 3 bytes and fails the size test.
  return path.size() > 3 && path.find(":\\") == 1;
}

}  // namespace

void TrimPathTail(std::string& path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/' || path.back() == ' ')) {
    path.pop_back();
  }
}

bool IsValidDestination(std::string_view path) {
  if (!HasDrivePrefix(path))
    return false;
  const char drive = AsciiUpper(path.front());
  return drive >= 'C' && drive <= 'Z';
}

bool IsRemovableDir(std::string_view path) {
  std::string trimmed(path);
  TrimPathTail(trimmed);
  if (!HasDrivePrefix(trimmed))
    return false;
  return trimmed.front() >= 'C' && trimmed.front() <= 'Z';
}

}  // namespace common
