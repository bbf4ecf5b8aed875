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

// How a full path starts: "X:\" (a drive), "\\" (a network path: server, share, then the rest).
enum class PathStart { None, Drive, Network };

PathStart StartOf(std::string_view path) {
  if (path.size() >= 4 && path[1] == ':' && path[2] == '\\')
    return PathStart::Drive;
  if (path.size() >= 3 && path[0] == '\\' && path[1] == '\\')
    return PathStart::Network;
  return PathStart::None;
}

// The parts between backslashes after "X:\" or "\\" are real names: none empty (but the last,
// for a trailing backslash), none ending in a dot or a blank, none holding a character Windows
// reserves in names. A network path names at least a server and a share.
bool HasOnlyPlainParts(std::string_view path, const LeadByteSet& leadBytes) {
  const PathStart start = StartOf(path);
  if (start == PathStart::None)
    return false;
  const std::string_view rest = path.substr(start == PathStart::Drive ? 3 : 2);
  if (start == PathStart::Network && rest.find('\\') == std::string_view::npos)
    return false;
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

// The names of `relative` (a path below a root, no leading or trailing separator) between its
// backslashes.
std::vector<std::string_view> PartsOf(std::string_view relative, const LeadByteSet& leadBytes) {
  std::vector<std::string_view> parts;
  std::size_t partStart = 0;
  const Characters characters(relative, leadBytes);
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    if (*it == "\\") {
      parts.push_back(relative.substr(partStart, it.Offset() - partStart));
      partStart = it.Offset() + 1;
    }
  }
  parts.push_back(relative.substr(partStart));
  return parts;
}

// Whether `name`, folded to upper case, is a shortcut file's: something before ".LNK" or ".URL".
bool IsShortcutName(std::string_view name, const LeadByteSet& leadBytes) {
  if (name.size() <= 4)
    return false;
  const std::string_view extension = name.substr(name.size() - 4);
  if (extension != ".LNK" && extension != ".URL")
    return false;
  // The dot must be a character of its own, not the second byte of a double-byte one.
  for (auto it = Characters(name, leadBytes).begin(); it.Offset() < name.size(); ++it) {
    if (it.Offset() >= name.size() - 4)
      return it.Offset() == name.size() - 4;
  }
  return false;
}

// Whether the installer could have written `parts` (the names below a root of `kind`) as `entry`.
bool IsWrittenThere(const std::vector<std::string_view>& parts, ListedEntry entry,
                    RemovalRootKind kind, const LeadByteSet& leadBytes) {
  switch (kind) {
    case RemovalRootKind::InstallDir:
      return true;
    case RemovalRootKind::Desktop:
      return entry == ListedEntry::File && parts.size() == 1 &&
             IsShortcutName(parts.back(), leadBytes);
    case RemovalRootKind::Programs:
      if (entry == ListedEntry::Directory)
        return parts.size() == 1;
      return parts.size() <= 2 && IsShortcutName(parts.back(), leadBytes);
  }
  return false;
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

bool IsAllowedRemovalPath(std::string_view line, ListedEntry entry,
                          const std::vector<RemovalRoot>& roots, const LeadByteSet& leadBytes) {
  if (!HasOnlyPlainParts(line, leadBytes))
    return false;
  const bool network = StartOf(line) == PathStart::Network;
  const std::string foldedLine = Folded(line, leadBytes);
  for (const auto& root : roots) {
    const std::string foldedRoot = Folded(root.Path, leadBytes);
    if (!IsSameOrInside(line, root.Path, leadBytes) || foldedLine.size() <= foldedRoot.size())
      continue;
    // The installation directory is reached by its drive path only.
    if (network && root.Kind == RemovalRootKind::InstallDir)
      continue;
    const auto parts =
        PartsOf(std::string_view(foldedLine).substr(foldedRoot.size() + 1), leadBytes);
    if (IsWrittenThere(parts, entry, root.Kind, leadBytes))
      return true;
  }
  return false;
}

std::optional<std::string> PathOfFinalPath(std::string_view finalPath) {
  constexpr std::string_view kLocal = "\\\\?\\";
  constexpr std::string_view kNetwork = "\\\\?\\UNC\\";
  if (finalPath.starts_with(kNetwork) && finalPath.size() > kNetwork.size())
    return "\\\\" + std::string(finalPath.substr(kNetwork.size()));
  if (finalPath.starts_with(kLocal)) {
    const std::string_view rest = finalPath.substr(kLocal.size());
    if (StartOf(rest) == PathStart::Drive ||
        (rest.size() == 3 && rest[1] == ':' && rest[2] == '\\'))
      return std::string(rest);
  }
  return std::nullopt;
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
