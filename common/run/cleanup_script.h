#pragma once
// The clean-up script: a command-processor batch file that the uninstaller starts hidden as its
// last act. After the uninstaller has ended it deletes the uninstaller's file, removes the
// installation directory with what is left in it, and deletes itself and its folder.

#include <string>
#include <string_view>

namespace common {

// The script's file name, in a folder of its own under the temporary directory.
inline constexpr char kCleanupScriptFile[] = "delBat.bat";

// Tries to delete the uninstaller's file, one second apart, before the script gives up on it.
inline constexpr int kUninstallerDeleteTries = 30;

struct CleanupScript {
  std::string InstallDir;        // the installation directory, ending in a backslash
  std::string ScriptFolder;      // the script's own folder, ending in a backslash
  std::string CommandProcessor;  // the full path of the system's cmd.exe
  // The system's ANSI code page, in which the paths are written: the command processor reads a
  // batch file in the console's code page, so the script switches the console to this one first.
  unsigned AnsiCodePage = 0;
  // Whether the script removes InstallDir recursively (see MayRemoveInstallDir).
  bool RemoveInstallDir = false;
};

// `path` in double quotes, every percent sign doubled so that the command processor does not
// expand it. (No byte of 0x25 occurs inside a double-byte character of the ANSI code pages.)
std::string BatchQuotedPath(std::string_view path);

// The script's lines, each ended by CR LF:
//   @chcp <AnsiCodePage> >nul
//   @ping 127.0.0.1 -n 5 >nul                  about four seconds, nothing leaves the machine
//   @set tries=0
//   :Repeat
//   del "<InstallDir>unInstall.exe"
//   if not exist "<InstallDir>unInstall.exe" goto Removed
//   set /a tries+=1
//   ping 127.0.0.1 -n 2 >nul
//   if %tries% lss 30 goto Repeat
//   :Removed
//   for %%A in ("<InstallDir without its last backslash>") do set "InstallDirAttributes=-%%~aA"
//   if "%InstallDirAttributes:l=%"=="%InstallDirAttributes%" rd /s/q "<InstallDir>"
//                                              these two only when RemoveInstallDir; the
//                                              directory stays when it has become a reparse point
//   set "UninstallScriptFolder=<ScriptFolder>"
//   start "" /b "<CommandProcessor>" /d /v:off /c ping 127.0.0.1 -n 3 ^>nul ^& rd /s/q
//     "%%UninstallScriptFolder%%"                (on the same line as start)
std::string CleanupScriptText(const CleanupScript& script);

}  // namespace common
