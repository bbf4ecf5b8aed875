#pragma once
// Which paths the uninstaller may touch. The manifests lie in the installation directory, which
// an unprivileged user may be able to edit, while the uninstaller runs with administrator rights:
// a listed path is removed only when it lies inside one of the folders the installer writes into
// (the installation directory, the desktop, the programs menu), and the installation directory is
// removed recursively only when it is no folder the system or the user's profile depends on.
//
// Paths are byte strings in the ANSI code page. Letters compare without regard to case, as the
// file system compares names; only single-byte characters are folded, so a second byte of a
// double-byte character is never taken for a letter or a separator.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes/dbcs.h"

namespace common {

// Whether `path` names `folder` itself or lies below it. Trailing backslashes, slashes and blanks
// of both are ignored; "C:\App" does not hold "C:\Apple".
bool IsSameOrInside(std::string_view path, std::string_view folder, const LeadByteSet& leadBytes);

// A folder the installer writes into, and what it writes there.
enum class RemovalRootKind {
  InstallDir,  // anything, at any depth; reached by a drive path "X:\..." only
  Desktop,     // shortcut files (.lnk, .url) directly inside
  Programs,    // shortcut files directly inside or in a group folder directly below, and such
               // group folders
};

struct RemovalRoot {
  std::string
      Path;  // as the system reports it: "X:\..." or, for a shell folder, "\\server\share\..."
  RemovalRootKind Kind = RemovalRootKind::InstallDir;
};

// What a manifest line names: a line of the files' list or one of the directories' list.
enum class ListedEntry { File, Directory };

// Whether a manifest line may be removed: a full path that lies strictly below one of `roots` and
// names what the installer could have written there (see RemovalRootKind), with no part that
// could lead elsewhere or name something no file can be: no "." or ".." part (no part ending in a
// dot or a blank, which the system would strip), no slash, no colon after the drive, no wildcard
// or control character. Empty parts are allowed only as the trailing backslash of a directory
// line. A network path "\\server\share\..." is allowed only below a shell folder that lies on
// a share.
bool IsAllowedRemovalPath(std::string_view line, ListedEntry entry,
                          const std::vector<RemovalRoot>& roots, const LeadByteSet& leadBytes);

// A path as the system names an opened file's final location ("\\\\?\\X:\\..." or
// "\\\\?\\UNC\\server\\share\\...") in the form the manifests and the roots use ("X:\\..." or
// "\\\\server\\share\\..."); nothing for any other form (a volume's GUID path, a device path).
std::optional<std::string> PathOfFinalPath(std::string_view finalPath);

// Whether the clean-up script may remove `installDir` with everything in it: IsRemovableDir
// holds, the folder holds the uninstaller, and it is neither one of `protectedFolders` (the
// system's and the user's special folders) nor a folder above one of them.
bool MayRemoveInstallDir(std::string_view installDir, bool holdsUninstaller,
                         const std::vector<std::string>& protectedFolders,
                         const LeadByteSet& leadBytes);

}  // namespace common
