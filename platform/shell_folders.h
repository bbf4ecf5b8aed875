#pragma once
// The shell's special folders.

#include <optional>
#include <string>

namespace platform {

// Shell special-folder ids the programs use.
inline constexpr int kDesktopFolder = 0;   // CSIDL_DESKTOP
inline constexpr int kProgramsFolder = 2;  // CSIDL_PROGRAMS, the start menu's programs folder

// The file-system path of special folder `folderId` in the ANSI code page, as the system gives it
// (no trailing backslash); nothing when the system cannot give one.
std::optional<std::string> SpecialFolderPath(int folderId);

}  // namespace platform
