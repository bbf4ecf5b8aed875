/*
 * Trims directory paths and tests how they start. TrimPathTail walks from the front by whole
 * characters, since a last byte 0x5C may belong to a double-byte character. WithMakerFolder and
 * IsRemovableDir trim before they go on, while IsValidDestination takes the path as given.
 */
#include "common/paths/path_rules.h"

namespace common {
namespace {

bool HasDrivePrefix(std::string_view path) {
  return path.size() > 3 && path.find(":\\") == 1;
}

}  // namespace

void TrimPathTail(std::string& path, const LeadByteSet& leadBytes) {
  const Characters characters(path, leadBytes);
  // Ends just past the last character to keep; a path of nothing but separators and blanks leaves
  // 0 and becomes empty.
  std::size_t keep = 0;
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    if (*it != "\\" && *it != "/" && *it != " ")
      keep = it.Offset() + (*it).size();
  }
  path.resize(keep);
}

std::string WithMakerFolder(std::string chosen, std::string_view makerFolder,
                            const LeadByteSet& leadBytes) {
  TrimPathTail(chosen, leadBytes);
  if (!makerFolder.empty()) {
    chosen += '\\';
    chosen += makerFolder;
  }
  return chosen;
}

bool IsValidDestination(std::string_view path) {
  if (!HasDrivePrefix(path))
    return false;
  const char drive = AsciiUpper(path.front());
  return drive >= 'C' && drive <= 'Z';
}

bool IsRemovableDir(std::string_view path, const LeadByteSet& leadBytes) {
  std::string trimmed(path);
  TrimPathTail(trimmed, leadBytes);
  // Must follow the trim: "C:\\" has 4 bytes and would pass untrimmed, but shrinks to "C:" and
  // fails.
  if (!HasDrivePrefix(trimmed))
    return false;
  const char drive = AsciiUpper(trimmed.front());
  return drive >= 'C' && drive <= 'Z';
}

}  // namespace common
