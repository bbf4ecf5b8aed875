/*
 * Compares the batch script that deletes the uninstaller, and where allowed its directory, with an
 * expected text written out by hand. ScriptFor runs the code under test: MayRemoveInstallDir
 * decides on the recursive removal, then CleanupScriptText writes the script. Script, Removal and
 * Lines build the expectation without calling that code. The table compares whole scripts, the two
 * double-byte tests only the lines that hold the path.
 */
#include "common/run/cleanup_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/paths/removal_scope.h"

namespace common {
namespace {

// Code page 1252 has no lead bytes, so a 5C byte is a separator there; in 936 it may be the second
// half of a character.
const LeadByteSet kWestern = LeadByteSet::ForCodePage(1252);
const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);

// The script as the uninstaller writes it for `installDir`, with the decision on the recursive
// removal taken as the uninstaller takes it.
std::string ScriptFor(const std::string& installDir, const LeadByteSet& leadBytes,
                      unsigned codePage = 1252) {
  // These have no trailing backslash while installDir has one, so a match must not depend on it:
  // C:\windows has to match C:\WINDOWS\.
  const std::vector<std::string> specialFolders = {"C:\\windows", "C:\\Program Files",
                                                   "C:\\users\\kim", "C:\\users\\kim\\Desktop",
                                                   "C:\\users\\kim\\Documents"};
  return CleanupScriptText(
      {.InstallDir = installDir,
       .ScriptFolder = "C:\\users\\kim\\Temp\\unInstall-1a2b\\",
       .CommandProcessor = "C:\\windows\\system32\\cmd.exe",
       .AnsiCodePage = codePage,
       .RemoveInstallDir = MayRemoveInstallDir(installDir, true, specialFolders, leadBytes)});
}

// The last line gets its CR LF too, so that more lines can be appended directly.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + "\r\n";
  return text;
}

// quotedUninstaller comes with its quotes and doubled percent signs; an empty removal adds no line
// at all, not a blank one.
std::string Script(const std::string& quotedUninstaller, const std::string& removal) {
  // ping waits about a second between requests, so -n 5 delays the first attempt by some four
  // seconds and -n 2 each further one by one. When tries reaches 30, lss fails and the script goes
  // on even if the file is still there.
  std::string text = Lines(
      {"@chcp 1252 >nul", "@ping 127.0.0.1 -n 5 >nul", "@set tries=0", ":Repeat",
       "del " + quotedUninstaller, "if not exist " + quotedUninstaller + " goto Removed",
       "set /a tries+=1", "ping 127.0.0.1 -n 2 >nul", "if %tries% lss 30 goto Repeat", ":Removed"});
  if (!removal.empty())
    text += removal + "\r\n";
  // A second interpreter removes the script's folder after a short wait, so that this script need
  // not delete itself while running. The carets and doubled percent signs leave the redirection,
  // the & and the variable to that second interpreter, which inherits the variable.
  return text + "set \"UninstallScriptFolder=C:\\users\\kim\\Temp\\unInstall-1a2b\\\"\r\n" +
         "start \"\" /b \"C:\\windows\\system32\\cmd.exe\" /d /v:off /c ping 127.0.0.1 -n 3 "
         "^>nul ^& rd /s/q \"%%UninstallScriptFolder%%\"\r\n";
}

// The recursive removal of `dir` (as the script writes it, without its trailing backslash), done
// only when the directory is no link or junction at that moment.
std::string Removal(const std::string& dir) {
  // An l among the attributes marks a link. The second line strips each l and compares: -d-------
  // stays equal and rd runs, -d------l changes and rd is skipped. The leading dash keeps the
  // variable defined when there are no attributes.
  return "for %%A in (\"" + dir + "\") do set \"InstallDirAttributes=-%%~aA\"\r\n" +
         "if \"%InstallDirAttributes:l=%\"==\"%InstallDirAttributes%\" rd /s/q \"" + dir + "\\\"";
}

TEST(CleanupScript, BytesForAnInstallationDirectory) {
  const struct {
    const char* name;
    std::string installDir;
    std::string expected;
  } cases[] = {
      {"ordinary directory", "C:\\Apps\\Tool\\",
       Script("\"C:\\Apps\\Tool\\unInstall.exe\"", Removal("C:\\Apps\\Tool"))},
      {"percent signs doubled everywhere", "C:\\100% Tool\\%PATH%\\",
       Script("\"C:\\100%% Tool\\%%PATH%%\\unInstall.exe\"", Removal("C:\\100%% Tool\\%%PATH%%"))},
      {"drive root: no rd line", "D:\\", Script("\"D:\\unInstall.exe\"", "")},
      {"lower-case drive letter", "d:\\Apps\\Tool\\",
       Script("\"d:\\Apps\\Tool\\unInstall.exe\"", Removal("d:\\Apps\\Tool"))},
      {"batch operators kept inside the quotes", "C:\\R&D ^1 (x)\\",
       Script("\"C:\\R&D ^1 (x)\\unInstall.exe\"", Removal("C:\\R&D ^1 (x)"))},
      {"drive B: no rd line", "B:\\Tool\\", Script("\"B:\\Tool\\unInstall.exe\"", "")},
      {"network path: no rd line", "\\\\server\\share\\Tool\\",
       Script("\"\\\\server\\share\\Tool\\unInstall.exe\"", "")},
      {"special folder: no rd line", "C:\\Program Files\\",
       Script("\"C:\\Program Files\\unInstall.exe\"", "")},
      {"special folder in another case: no rd line", "C:\\WINDOWS\\",
       Script("\"C:\\WINDOWS\\unInstall.exe\"", "")},
      {"folder above a special folder: no rd line", "C:\\users\\",
       Script("\"C:\\users\\unInstall.exe\"", "")},
      {"folder inside a special folder", "C:\\Program Files\\Tool\\",
       Script("\"C:\\Program Files\\Tool\\unInstall.exe\"", Removal("C:\\Program Files\\Tool"))},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScriptFor(c.installDir, kWestern), c.expected) << c.name;
}

TEST(CleanupScript, SwitchesTheConsoleToTheAnsiCodePageAndKeepsDoubleBytePaths) {
  // GBK 工具 and 乗 (81 5C): the bytes reach the script unchanged, read in code page 936.
  const std::string dir = "C:\\\xB9\xA4\xBE\xDF\\\x81\x5C\\";
  const std::string text = ScriptFor(dir, kGbk, 936);
  EXPECT_TRUE(text.starts_with("@chcp 936 >nul\r\n"));
  EXPECT_NE(text.find("del \"" + dir + "unInstall.exe\"\r\n"), std::string::npos);
  // Only the last byte is cut, the real separator. The 5C before it belongs to the character 81 5C
  // and must survive.
  EXPECT_NE(text.find(Removal(dir.substr(0, dir.size() - 1)) + "\r\n"), std::string::npos);
}

TEST(CleanupScript, Big5PathWithAVerticalBarSecondByte) {
  // Big5 四 (A5 7C) and 會 (B7 7C): their second byte is the pipe character's.
  const std::string dir = "C:\\\xA5\x7C\xB7\x7C (1)\\";
  const std::string text = ScriptFor(dir, LeadByteSet::ForCodePage(950), 950);
  EXPECT_TRUE(text.starts_with("@chcp 950 >nul\r\n"));
  EXPECT_NE(text.find("del \"" + dir + "unInstall.exe\"\r\n"), std::string::npos);
  EXPECT_NE(text.find(Removal(dir.substr(0, dir.size() - 1)) + "\r\n"), std::string::npos);
}

TEST(CleanupScript, NoRecursiveRemovalOfAFolderWithoutTheUninstaller) {
  // Both calls differ in the second argument alone, so nothing else can explain the refusal.
  EXPECT_FALSE(MayRemoveInstallDir("C:\\Apps\\Tool\\", false, {}, kWestern));
  EXPECT_TRUE(MayRemoveInstallDir("C:\\Apps\\Tool\\", true, {}, kWestern));
}

TEST(BatchQuotedPath, QuotesAndDoublesPercentSigns) {
  EXPECT_EQ(BatchQuotedPath(""), "\"\"");
  EXPECT_EQ(BatchQuotedPath("C:\\a b"), "\"C:\\a b\"");
  // Each sign is doubled by itself, three becoming six, so quoting a path twice would change it.
  EXPECT_EQ(BatchQuotedPath("%%x%"), "\"%%%%x%%\"");
}

}  // namespace
}  // namespace common
