#include "common/paths/removal_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace common {
namespace {

const LeadByteSet kWestern = LeadByteSet::ForCodePage(1252);
const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);
const LeadByteSet kBig5 = LeadByteSet::ForCodePage(950);

TEST(IsSameOrInside, ComparesWholePartsWithoutRegardToCase) {
  const struct {
    std::string path, folder;
    bool inside;
  } cases[] = {
      {"C:\\App", "C:\\App", true},
      {"C:\\App\\", "c:\\app", true},
      {"C:\\APP\\x.txt", "C:\\App\\", true},
      {"C:\\Apple\\x.txt", "C:\\App", false},
      {"C:\\Ap", "C:\\App", false},
      {"D:\\App\\x", "C:\\App", false},
      {"C:\\App\\x", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSameOrInside(c.path, c.folder, kWestern), c.inside) << c.path << " in " << c.folder;
}

TEST(IsSameOrInside, TakesDoubleByteCharactersWhole) {
  // Big5 功 is A5 5C: "D:\功" is no folder "D:\" + lead byte A5 with a backslash after it.
  EXPECT_FALSE(
      IsSameOrInside("D:\\\xA5\x5C"
                     "a",
                     "D:\\\xA5", kBig5));
  EXPECT_TRUE(IsSameOrInside("D:\\\xA5\x5C\\a", "D:\\\xA5\x5C", kBig5));
  // GBK: the second byte of 乙 (D2 D2) is no letter to fold, and a second byte 0x61 ('a') of
  // 乮 (81 61) is not folded to 'A' (81 41 is 丄).
  EXPECT_FALSE(IsSameOrInside("C:\\\x81\x61\\x", "C:\\\x81\x41", kGbk));
  EXPECT_TRUE(IsSameOrInside("C:\\\x81\x61\\x", "C:\\\x81\x61", kGbk));
}

TEST(IsAllowedRemovalPath, OnlyPlainFullPathsBelowARoot) {
  const std::vector<RemovalRoot> roots = {
      {"C:\\Apps\\Tool", RemovalRootKind::InstallDir},
      {"C:\\users\\kim\\Desktop", RemovalRootKind::Desktop},
      {"C:\\users\\kim\\Start Menu\\Programs", RemovalRootKind::Programs}};
  const struct {
    std::string line;
    bool allowed;
  } cases[] = {
      {"C:\\Apps\\Tool\\bin\\tool.exe", true},
      {"c:\\apps\\tool\\unInstall.ini", true},
      {"C:\\Apps\\Tool\\bin\\", true},
      {"C:\\Apps\\Tool\\bin", true},
      {"C:\\users\\kim\\Desktop\\Tool.lnk", true},
      {"C:\\users\\kim\\Start Menu\\Programs\\Tool.url", true},
      {"C:\\users\\kim\\Start Menu\\Programs\\Group\\Remove.lnk", true},
      // The roots themselves, and everything outside them.
      {"C:\\Apps\\Tool", false},
      {"C:\\Apps\\Tool\\", false},
      {"C:\\users\\kim\\Desktop\\", false},
      {"C:\\Apps\\Toolbox\\x.dll", false},
      {"C:\\windows\\system32\\kernel32.dll", false},
      {"D:\\Apps\\Tool\\x.dll", false},
      {"", false},
      {"tool.exe", false},
      {"\\Apps\\Tool\\x", false},
      {"\\\\?\\C:\\Apps\\Tool\\x", false},
      {"\xEF\xBB\xBF"
       "C:\\Apps\\Tool\\x",
       false},
      // Paths that lead elsewhere or name no file.
      {"C:\\Apps\\Tool\\..\\..\\windows\\win.ini", false},
      {"C:\\Apps\\Tool\\.\\x", false},
      {"C:\\Apps\\Tool\\...\\x", false},
      {"C:\\Apps\\Tool\\..", false},
      {"C:\\Apps\\Tool\\x.\\..", false},
      {"C:\\Apps\\Tool\\a \\x", false},
      {"C:\\Apps\\Tool\\bin\\\\x", false},
      {"C:\\Apps\\Tool/../x", false},
      {"C:\\Apps\\Tool\\x:stream", false},
      {"C:\\Apps\\Tool\\*.dll", false},
      {"C:\\Apps\\Tool\\a?", false},
      {"C:\\Apps\\Tool\\a\tb", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsAllowedRemovalPath(c.line, ListedEntry::File, roots, kWestern), c.allowed)
        << "\"" << c.line << "\"";
}

using Listed = ListedEntry;

// Whether a line of UninstFile.txt (File) or UninstDir.txt (Directory) may be removed, with the
// installation directory and the user's shell folders as the uninstaller finds them.
bool Allowed(const std::string& line, Listed listed, const std::string& desktop,
             const std::string& programs) {
  return IsAllowedRemovalPath(line, listed,
                              {{"C:\\Apps\\Tool", RemovalRootKind::InstallDir},
                               {desktop, RemovalRootKind::Desktop},
                               {programs, RemovalRootKind::Programs}},
                              kWestern);
}

TEST(IsAllowedRemovalPath, OnlyShortcutsAndGroupFoldersInTheShellFolders) {
  const std::string desktop = "C:\\users\\kim\\Desktop";
  const std::string programs = "C:\\users\\kim\\Start Menu\\Programs";
  const struct {
    std::string line;
    Listed listed;
    bool allowed;
  } cases[] = {
      {desktop + "\\Tool.lnk", Listed::File, true},
      {desktop + "\\Tool.LNK", Listed::File, true},
      {desktop + "\\Site.url", Listed::File, true},
      {programs + "\\Tool.lnk", Listed::File, true},
      {programs + "\\Group\\Tool.lnk", Listed::File, true},
      {programs + "\\Group\\Site.Url", Listed::File, true},
      {programs + "\\Group", Listed::Directory, true},
      {programs + "\\Group\\", Listed::Directory, true},
      // What the installer never writes there: other files, deeper paths, folders on the desktop.
      {desktop + "\\Report.docx", Listed::File, false},
      {desktop + "\\Tool.lnk.exe", Listed::File, false},
      {desktop + "\\lnk", Listed::File, false},
      {desktop + "\\Projects\\Tool.lnk", Listed::File, false},
      {desktop + "\\Projects", Listed::Directory, false},
      {desktop + "\\Tool.lnk", Listed::Directory, false},
      {programs + "\\Group\\Sub\\Tool.lnk", Listed::File, false},
      {programs + "\\Group\\Sub", Listed::Directory, false},
      {programs + "\\Group\\tool.exe", Listed::File, false},
      {programs + "\\Group", Listed::File, false},
      // Inside the installation directory, any file or directory at any depth.
      {"C:\\Apps\\Tool\\a\\b\\Report.docx", Listed::File, true},
      {"C:\\Apps\\Tool\\a\\b", Listed::Directory, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Allowed(c.line, c.listed, desktop, programs), c.allowed)
        << c.line << (c.listed == Listed::File ? " (file)" : " (directory)");
  }
}

// A desktop and programs folder redirected to a network share: their shortcuts are removed there,
// by the path the system reports; the share's other paths stay out of reach.
TEST(IsAllowedRemovalPath, ShellFoldersOnANetworkShare) {
  const std::string desktop = "\\\\fs1\\home$\\kim\\Desktop";
  const std::string programs = "\\\\fs1\\home$\\kim\\Start Menu\\Programs";
  const struct {
    std::string line;
    Listed listed;
    bool allowed;
  } cases[] = {
      {desktop + "\\App.lnk", Listed::File, true},
      {"\\\\FS1\\HOME$\\kim\\desktop\\App.lnk", Listed::File, true},
      {programs + "\\Group\\App.lnk", Listed::File, true},
      {programs + "\\Group\\", Listed::Directory, true},
      {desktop + "\\App.docx", Listed::File, false},
      {desktop + "\\..\\App.lnk", Listed::File, false},
      {desktop + "\\.\\App.lnk", Listed::File, false},
      {"\\\\fs1\\home$\\kim\\App.lnk", Listed::File, false},
      {"\\\\fs2\\home$\\kim\\Desktop\\App.lnk", Listed::File, false},
      {"\\\\?\\UNC\\fs1\\home$\\kim\\Desktop\\App.lnk", Listed::File, false},
      {"\\\\.\\fs1\\home$\\kim\\Desktop\\App.lnk", Listed::File, false},
      {"\\\\fs1\\home$\\kim\\Desktop/App.lnk", Listed::File, false},
      // The installation directory is never reached by a network path.
      {"\\\\fs1\\C$\\Apps\\Tool\\x.dll", Listed::File, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Allowed(c.line, c.listed, desktop, programs), c.allowed) << c.line;
}

bool InInstallDir(const std::string& line, const std::string& installDir,
                  const LeadByteSet& leadBytes) {
  return IsAllowedRemovalPath(line, ListedEntry::File, {{installDir, RemovalRootKind::InstallDir}},
                              leadBytes);
}

TEST(IsAllowedRemovalPath, DoubleBytePathsWithBackslashSecondBytes) {
  // GBK 乗 (81 5C) ends a name without being a separator; Big5 成功 (A6 A8 A5 5C) likewise.
  EXPECT_TRUE(InInstallDir("C:\\Apps\\Tool\\\x81\x5C", "C:\\Apps\\Tool", kGbk));
  EXPECT_TRUE(InInstallDir("D:\\\xA6\xA8\xA5\x5C\\a.txt", "D:\\\xA6\xA8\xA5\x5C", kBig5));
  // Read as single bytes, 81 5C 5C is a name followed by an empty part.
  EXPECT_FALSE(InInstallDir("C:\\Apps\\Tool\\\x81\x5C\\x", "C:\\Apps\\Tool", kWestern));
  EXPECT_TRUE(InInstallDir("C:\\Apps\\Tool\\\x81\x5C\\x", "C:\\Apps\\Tool", kGbk));
}

TEST(PathOfFinalPath, DropsTheLongPathPrefixesAndRefusesOtherForms) {
  const struct {
    std::string finalPath;
    std::optional<std::string> path;
  } cases[] = {
      {"\\\\?\\C:\\Apps\\Tool\\x.dll", "C:\\Apps\\Tool\\x.dll"},
      {"\\\\?\\C:\\", "C:\\"},
      {"\\\\?\\UNC\\fs1\\home$\\kim\\Desktop\\App.lnk", "\\\\fs1\\home$\\kim\\Desktop\\App.lnk"},
      {"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\x.dll", std::nullopt},
      {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume2\\x.dll", std::nullopt},
      {"\\\\?\\UNC\\", std::nullopt},
      {"C:\\Apps\\x.dll", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathOfFinalPath(c.finalPath), c.path) << c.finalPath;
}

TEST(MayRemoveInstallDir, RefusesDrivesSpecialFoldersAndTheirParents) {
  const std::vector<std::string> special = {"C:\\windows", "C:\\Program Files", "C:\\users\\kim"};
  const struct {
    std::string dir;
    bool removable;
  } cases[] = {
      {"C:\\Apps\\Tool\\", true},
      {"C:\\Program Files\\Tool\\", true},
      {"Z:\\x\\", true},
      {"C:\\", false},
      {"C:\\windows\\", false},
      {"C:\\Windows", false},
      {"C:\\PROGRAM FILES\\", false},
      {"C:\\users\\", false},
      {"C:\\users\\kim\\", false},
      {"c:\\Apps\\Tool\\", true},
      {"c:\\windows\\", false},
      {"A:\\Tool\\", false},
      {"a:\\Tool\\", false},
      {"\\\\server\\share\\", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MayRemoveInstallDir(c.dir, true, special, kWestern), c.removable) << c.dir;
}

}  // namespace
}  // namespace common
