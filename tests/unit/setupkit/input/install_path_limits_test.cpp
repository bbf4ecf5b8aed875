/*
 * Checks InstallPathProblem, which joins a default directory and a relative path and returns
 * nothing if the result fits, or a sentence saying which limit is broken. The first test probes
 * both limits from either side, and the second compares the full wording. Lengths are bytes in the
 * code page, so a lead-byte set is passed in to tell separators from trailing bytes.
 */
#include "tools/setupkit/input/install_path_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/bytes/dbcs.h"

namespace setupkit {
namespace {

TEST(InstallPathLimits, FilePathsUpTo259AndFoldersUpTo247BytesFit) {
  const common::LeadByteSet gbk = common::LeadByteSet::ForCodePage(936);
  const std::string dir = "C:\\P";  // 4 bytes
  // The whole path has 4 + 1 + folderBytes + 1 + nameBytes bytes and its folder 4 + 1 +
  // folderBytes. For file(242, 10) that gives 258 and 247.
  const auto file = [&](std::size_t folderBytes, std::size_t nameBytes) {
    // "\" + folder + "\" + name below dir
    return "\\" + std::string(folderBytes, 'd') + "\\" + std::string(nameBytes, 'n');
  };
  EXPECT_FALSE(InstallPathProblem(dir, file(242, 10), gbk));                 // folder 247, file 258
  EXPECT_FALSE(InstallPathProblem(dir, file(242, 11), gbk));                 // file 259
  EXPECT_TRUE(InstallPathProblem(dir, file(242, 12), gbk));                  // file 260
  EXPECT_TRUE(InstallPathProblem(dir, file(243, 1), gbk));                   // folder 248
  EXPECT_FALSE(InstallPathProblem(dir, "\\" + std::string(254, 'n'), gbk));  // no folder: 259
  // Double-byte characters whose second byte is 0x5C are no separators: the folder is "C:\P\d",
  // not 258 bytes long.
  std::string name;
  // 126 pairs are 252 bytes; with 4 for dir and 3 for "\d\" the path is exactly 259, so it fits as
  // long as no 0x5C is taken for a separator.
  for (int i = 0; i < 126; ++i)
    name += "\x96\x5C";
  EXPECT_FALSE(InstallPathProblem(dir, "\\d\\" + name, gbk));
}

TEST(InstallPathLimits, ProblemsCountBytesAndNameTheLimit) {
  const common::LeadByteSet gbk = common::LeadByteSet::ForCodePage(936);
  const std::string dir = "C:\\P";
  std::string wide;  // 129 double-byte characters: 258 bytes
  for (int i = 0; i < 129; ++i)
    wide += "\xD6\xD0";
  const struct {
    std::string relative;
    std::optional<std::string> problem;
  } cases[] = {
      {"\\" + std::string(242, 'd') + "\\" + std::string(12, 'n'),
       "installed as 260 bytes below the default directory, longer than the 259 a Windows path "
       "may have"},
      {"\\" + std::string(243, 'd') + "\\n",
       "its folder is 248 bytes long below the default directory, longer than the 247 Windows "
       "allows when creating a folder"},
      // Both too long: the file path is named.
      {"\\" + std::string(250, 'd') + "\\" + std::string(10, 'n'),
       "installed as 266 bytes below the default directory, longer than the 259 a Windows path "
       "may have"},
      // 134 characters, but 263 bytes.
      {"\\" + wide,
       "installed as 263 bytes below the default directory, longer than the 259 a Windows path "
       "may have"},
  };
  // The whole optional is compared, so a change of wording in the messages fails here too.
  for (const auto& c : cases)
    EXPECT_EQ(InstallPathProblem(dir, c.relative, gbk), c.problem) << c.relative.size();
}

}  // namespace
}  // namespace setupkit
