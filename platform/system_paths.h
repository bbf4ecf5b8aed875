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

// The user's temporary directory with its trailing backslash, or nothing when the system names
// none or it does not exist.
std::optional<std::string> TempDirectory();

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
