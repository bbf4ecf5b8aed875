#include "common/paths/removal_scope.h"

#include "common/paths/name_rules.h"
#include "common/paths/path_rules.h"

namespace common {
namespace {

// `text` with its single-byte letters in upper case and its trailing separators removed.
std::string Folded(std::string_view text, const LeadByteSet& leadBytes) {
  std::string folded = FoldAsciiCase(text, leadBytes);
  TrimPathTail(folded, leadBytes);
  return folded;
}

// A part between backslashes that is a real name: not empty, and not ending in a dot or a blank,
// which the system would strip.
bool IsPlainPart(std::string_view part, const LeadByteSet& leadBytes) {
  return !part.empty() && !EndsInDotOrBlank(part, leadBytes);
}

// The parts between backslashes after "X:\" are real names: none empty (but the last, for a
// trailing backslash), none ending in a dot or a blank, none holding a character Windows reserves
// in names.
bool HasOnlyPlainParts(std::string_view path, const LeadByteSet& leadBytes) {
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\')
    return false;
  const std::string_view rest = path.substr(3);
  std::size_t partStart = 0;
  const Characters characters(rest, leadBytes);
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    if (*it == "\\") {
      if (!IsPlainPart(rest.substr(partStart, it.Offset() - partStart), leadBytes))
        return false;
      partStart = it.Offset() + 1;
    } else if ((*it).size() == 1 && IsReservedInNames((*it).front())) {
      return false;
    }
  }
  // A trailing backslash ends the path with an empty part; a last name obeys the same rules.
  const std::string_view lastPart = rest.substr(partStart);
  return lastPart.empty() || IsPlainPart(lastPart, leadBytes);
}

}  // namespace

bool IsSameOrInside(std::string_view path, std::string_view folder, const LeadByteSet& leadBytes) {
  const std::string foldedPath = Folded(path, leadBytes);
  const std::string foldedFolder = Folded(folder, leadBytes);
  if (foldedFolder.empty() || foldedPath.compare(0, foldedFolder.size(), foldedFolder) != 0)
    return false;
  if (foldedPath.size() == foldedFolder.size())
    return true;
  // The bytes compared equal; the folder must also end where a character of the path ends, and
  // the path's next character must be a backslash, not the second byte of a double-byte one.
  for (auto it = Characters(foldedPath, leadBytes).begin(); it.Offset() < foldedPath.size(); ++it) {
    if (it.Offset() == foldedFolder.size())
      return *it == "\\";
    if (it.Offset() > foldedFolder.size())
      return false;
  }
  return false;
}

bool IsAllowedRemovalPath(std::string_view line, const std::vector<std::string>& roots,
                          const LeadByteSet& leadBytes) {
  if (!HasOnlyPlainParts(line, leadBytes))
    return false;
  const std::string foldedLine = Folded(line, leadBytes);
  for (const auto& root : roots) {
    if (IsSameOrInside(line, root, leadBytes) && foldedLine.size() > Folded(root, leadBytes).size())
      return true;
  }
  return false;
}

bool MayRemoveInstallDir(std::string_view installDir, bool holdsUninstaller,
                         const std::vector<std::string>& protectedFolders,
                         const LeadByteSet& leadBytes) {
  if (!holdsUninstaller || !IsRemovableDir(installDir, leadBytes))
    return false;
  for (const auto& folder : protectedFolders) {
    if (!folder.empty() && IsSameOrInside(folder, installDir, leadBytes))
      return false;
  }
  return true;
}

}  // namespace common
