#include "common/paths/removal_scope.h"

#include <gtest/gtest.h>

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
  const std::vector<std::string> roots = {"C:\\Apps\\Tool", "C:\\users\\kim\\Desktop",
                                          "C:\\users\\kim\\Start Menu\\Programs"};
  const struct {
    std::string line;
    bool allowed;
  } cases[] = {
      {"C:\\Apps\\Tool\\bin\\tool.exe", true},
      {"c:\\apps\\tool\\unInstall.ini", true},
      {"C:\\Apps\\Tool\\bin\\", true},
      {"C:\\Apps\\Tool\\bin", true},
      {"C:\\users\\kim\\Desktop\\Tool.lnk", true},
      {"C:\\users\\kim\\Start Menu\\Programs\\Group", true},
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
    EXPECT_EQ(IsAllowedRemovalPath(c.line, roots, kWestern), c.allowed) << "\"" << c.line << "\"";
}

TEST(IsAllowedRemovalPath, DoubleBytePathsWithBackslashSecondBytes) {
  // GBK 乗 (81 5C) ends a name without being a separator; Big5 成功 (A6 A8 A5 5C) likewise.
  EXPECT_TRUE(IsAllowedRemovalPath("C:\\Apps\\Tool\\\x81\x5C", {"C:\\Apps\\Tool"}, kGbk));
  EXPECT_TRUE(IsAllowedRemovalPath("D:\\\xA6\xA8\xA5\x5C\\a.txt", {"D:\\\xA6\xA8\xA5\x5C"}, kBig5));
  // Read as single bytes, 81 5C 5C is a name followed by an empty part.
  EXPECT_FALSE(IsAllowedRemovalPath("C:\\Apps\\Tool\\\x81\x5C\\x", {"C:\\Apps\\Tool"}, kWestern));
  EXPECT_TRUE(IsAllowedRemovalPath("C:\\Apps\\Tool\\\x81\x5C\\x", {"C:\\Apps\\Tool"}, kGbk));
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
      {"c:\\Apps\\Tool\\", false},
      {"A:\\Tool\\", false},
      {"\\\\server\\share\\", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MayRemoveInstallDir(c.dir, true, special, kWestern), c.removable) << c.dir;
}

}  // namespace
}  // namespace common
