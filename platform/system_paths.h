#pragma once
// Where the system keeps things: the running program's own file, the user's temporary directory,
// and folders of our own inside it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The full path of the running program's file. Raises SystemError when the system cannot say.
std::string ModulePath();

// The system directory (System32; SysWOW64 for a 32-bit program on 64-bit Windows), without a
// trailing backslash: where the system programs this one starts are taken from, by full path.
// Raises SystemError when the system cannot say.
std::string SystemDirectory();

// The system's Windows directory, shared by all users (also under Terminal Services), without a
// trailing backslash. Raises SystemError when the system cannot say.
std::string WindowsDirectory();

// The user's temporary directory with its trailing backslash, or nothing when the system names
// none or it does not exist.
std::optional<std::string> TempDirectory();

// The Windows directory's Temp folder with its trailing backslash, or nothing when it does not
// exist. Ordinary users may make folders there but not rename or remove what others made: an
// elevated program keeps the files another program opens there.
std::optional<std::string> SystemTempDirectory();

// A folder of our own, created new in `parent` (ending in a backslash) for a file that another
// program opens after we wrote it, where only the system and the administrators may change
// anything: its access list, inheriting nothing, grants them alone, and they own it. Its name
// starts with `prefix` and was free. Nothing when no folder could be made there.
std::optional<std::string> CreateAdministratorsFolder(const std::string& parent,
                                                      std::string_view prefix);

// A folder of our own, created new under the temporary directory, for a file that another
// program (the shell, the command processor) opens after we wrote it. Its name starts with
// `prefix` and was free: nothing planted beforehand is reused or followed. Only the system,
// administrators and the creating user may change what is inside; with UsersMayRead, every local
// user may read it too (a document opened as the desktop's user, whose ordinary rights are not
// those of our elevated process). Nothing when there is no temporary directory or no folder could
// be made there.
enum class TempFolderReaders { OwnerOnly, UsersMayRead };
std::optional<std::string> CreatePrivateTempFolder(
    std::string_view prefix, TempFolderReaders readers = TempFolderReaders::OwnerOnly);

}  // namespace platform
