#include "common/run/cleanup_script.h"

#include "common/format/installer_layout.h"

namespace common {
namespace {

constexpr std::string_view kScriptFolderVariable = "UninstallScriptFolder";
constexpr std::string_view kAttributesVariable = "InstallDirAttributes";

}  // namespace

std::string BatchQuotedPath(std::string_view path) {
  std::string quoted = "\"";
  for (const char c : path) {
    quoted += c;
    if (c == '%')
      quoted += '%';
  }
  quoted += '"';
  return quoted;
}

std::string CleanupScriptText(const CleanupScript& script) {
  const std::string uninstaller = BatchQuotedPath(script.InstallDir + kUninstallerFile);
  std::string text;
  const auto line = [&text](std::string_view content) {
    text += content;
    text += "\r\n";
  };
  line("@chcp " + std::to_string(script.AnsiCodePage) + " >nul");
  // Echo requests to the loopback address come back at once, one second apart: five of them
  // wait about four seconds while the uninstaller ends.
  line("@ping 127.0.0.1 -n 5 >nul");
  line("@set tries=0");
  line(":Repeat");
  line("del " + uninstaller);
  line("if not exist " + uninstaller + " goto Removed");
  // A file that can never be deleted must not keep a hidden command processor running forever.
  line("set /a tries+=1");
  line("ping 127.0.0.1 -n 2 >nul");
  line("if %tries% lss " + std::to_string(kUninstallerDeleteTries) + " goto Repeat");
  line(":Removed");
  if (script.RemoveInstallDir) {
    // The directory may have been replaced by a link or junction since the uninstaller looked
    // at it: the command processor reads its attributes just before the removal ("l" marks a
    // reparse point) and leaves it when one is there. The "-" keeps the variable defined when
    // the directory is gone. The attributes are read from the name without its trailing
    // backslash, which would name what the link leads to.
    std::string_view named = script.InstallDir;
    if (named.ends_with('\\'))
      named.remove_suffix(1);
    const std::string attributes(kAttributesVariable);
    line("for %%A in (" + BatchQuotedPath(named) + ") do set \"" + attributes + "=-%%~aA\"");
    line("if \"%" + attributes + ":l=%\"==\"%" + attributes + "%\" rd /s/q " +
         BatchQuotedPath(script.InstallDir));
  }
  // The command processor keeps the script open until it ends, so a folder holding it cannot
  // be removed from inside: a second command processor removes it a moment after this one ends.
  // Its command line is read once more, so the folder reaches it in a variable, expanded there
  // once: a "%" or "!" of the temporary directory's path (a user name may hold both) stays as it
  // is.
  line("set \"" + std::string(kScriptFolderVariable) + "=" +
       BatchQuotedPath(script.ScriptFolder).substr(1));
  line("start \"\" /b " + BatchQuotedPath(script.CommandProcessor) +
       " /d /v:off /c ping 127.0.0.1 -n 3 ^>nul ^& rd /s/q \"%%" +
       std::string(kScriptFolderVariable) + "%%\"");
  return text;
}

}  // namespace common
