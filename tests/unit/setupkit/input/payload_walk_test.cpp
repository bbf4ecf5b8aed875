/*
 * Builds folder trees on disk and checks what WalkPayload makes of them. A good tree gives files
 * in a fixed order with sizes, names in the code page and a list of empty folders. A tree with
 * something that cannot be installed raises an InputError naming the root and the culprit. Exclude
 * patterns are applied during the walk, so what they leave out is neither checked nor returned,
 * only counted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/payload_walk.h"

namespace setupkit {
namespace {

using test::ScratchFolder;
using test::WriteText;

// Upper case sorts before lower case by byte value, so "B.dat" (0x42) precedes "a" (0x61) and
// "b.txt" (0x62). Inside "a", "z.txt" (0x7A) precedes the Chinese folder name (0xE6). RelativePath
// has a leading backslash and code page bytes, while Display keeps '/' and UTF-8. The file of size
// 0 is still listed.
TEST(PayloadWalk, FixedOrderNamesInTheCodePageAndSizes) {
  ScratchFolder root;
  WriteText(root / "b.txt", "bb");
  WriteText(root / "a/z.txt", "");
  WriteText(root / "a/\xE6\x96\x87/x.bin", "12345");  // a/文/x.bin
  WriteText(root / "B.dat", "1");
  std::filesystem::create_directories(root / "a/empty");

  const PayloadWalk walk = WalkPayload(root.path(), CodePage(936));
  std::vector<std::string> relative;
  std::vector<std::uint64_t> sizes;
  for (const auto& file : walk.Files) {
    relative.push_back(file.RelativePath);
    sizes.push_back(file.Size);
  }
  // Sorted by the bytes of each name; a folder is walked where its name sorts.
  EXPECT_EQ(relative,
            (std::vector<std::string>{"\\B.dat", "\\a\\z.txt", "\\a\\\xCE\xC4\\x.bin", "\\b.txt"}));
  EXPECT_EQ(sizes, (std::vector<std::uint64_t>{1, 0, 5, 2}));
  EXPECT_EQ(walk.Files[2].Display, "a/\xE6\x96\x87/x.bin");
  EXPECT_EQ(walk.EmptyFolders, std::vector<std::string>{"a/empty"});
}

TEST(PayloadWalk, RefusesWhatAnInstallerCannotCarryNamingThePath) {
  struct Case {
    const char* Label;
    // Fills the scratch root for one row. The lambdas capture nothing, which is what lets them
    // convert to a plain function pointer.
    void (*Make)(const std::filesystem::path& root);
    const char* Culprit;
    const char* Reason;
  };
  const Case cases[] = {
      {"symbolic link to a file",
       [](const std::filesystem::path& root) {
         WriteText(root / "real.txt", "x");
         std::filesystem::create_symlink(root / "real.txt", root / "link.txt");
       },
       "link.txt", "symbolic link"},
      {"symbolic link to a folder",
       [](const std::filesystem::path& root) {
         WriteText(root / "d/real.txt", "x");
         std::filesystem::create_directory_symlink(root / "d", root / "e");
       },
       "/e", "symbolic link"},
      {"named pipe",
       [](const std::filesystem::path& root) {
         WriteText(root / "a.txt", "x");
         // This assertion returns from the lambda alone; the walk below still runs.
         ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
       },
       "pipe", "special files"},
      {"name outside the code page",
       [](const std::filesystem::path& root) { WriteText(root / "\xED\x95\x9C.txt", "x"); },
       "\xED\x95\x9C.txt", "holds U+D55C '\xED\x95\x9C', which code page 936 cannot represent"},
      {"name Windows reserves",
       [](const std::filesystem::path& root) { WriteText(root / "sub/aux.h", "x"); }, "aux.h",
       "device"},
      {"two names Windows takes for one",
       [](const std::filesystem::path& root) {
         // Needs a file system that tells upper from lower case, or the second write would replace
         // the first file.
         WriteText(root / "Read.me", "x");
         WriteText(root / "READ.ME", "y");
       },
       "Read.me", "same file"},
      {"no file at all",
       [](const std::filesystem::path& root) { std::filesystem::create_directories(root / "a/b"); },
       "", "holds no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ScratchFolder root;
    c.Make(root.path());
    try {
      WalkPayload(root.path(), CodePage(936));
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(root.path().string()), std::string::npos) << message;
      // The last row has an empty Culprit, which is found in any text, so there only the root and
      // the reason are tested.
      EXPECT_NE(message.find(c.Culprit), std::string::npos) << message;
      EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
  }
}

// Every name that cannot be used is listed, not only the first: a count, then the first 40 in
// walk order, each with its reason; what the exclude patterns leave out is never checked.
TEST(PayloadWalk, EveryBadNameIsGatheredIntoOneError) {
  ScratchFolder root;
  WriteText(root / "good.txt", "x");
  WriteText(root / "a:b.txt", "x");                    // Windows reserves ':'
  WriteText(root / "d/x\xC2\xA9.txt", "x");            // © is no GBK
  WriteText(root / "excluded/\xED\x95\x9C.txt", "x");  // left out whole
  WriteText(root / "skip\xED\x95\x9C.pdb", "x");       // left out by name
  // With "a:b.txt" and the name in "d", these 43 make 45 bad names. The list of 40 then has room
  // for 38 of them, 100 to 137, and leaves 5. Starting at 100 keeps the numbers three digits long,
  // so byte order is also number order.
  for (int i = 0; i < 43; ++i)
    WriteText(root / ("many/\xED\x95\x9C" + std::to_string(100 + i)), "x");
  try {
    WalkPayload(root.path(), CodePage(936), ExcludeList({"excluded", "*.pdb"}));
    FAIL() << "accepted";
  } catch (const InputError& error) {
    const std::string message = error.what();
    EXPECT_NE(
        message.find(root.path().string() + ": 45 names in the payload folder cannot be used"),
        std::string::npos)
        << message;
    // The literals are split after \x9C because a hex escape would otherwise take in the digits
    // that follow.
    const std::vector<std::string> inOrder = {
        "a:b.txt: the name cannot be used on Windows: it contains the character ':'",
        "d/x\xC2\xA9.txt: the name holds U+00A9 '\xC2\xA9', which code page 936 cannot represent "
        "(character 2)",
        "many/\xED\x95\x9C"
        "100: the name holds U+D55C",
        "many/\xED\x95\x9C"
        "137: the name holds U+D55C",
        "\n  ... and 5 more"};
    // Each search starts where the previous part was found, which checks the order as well as the
    // presence. After a miss the position stays, so the remaining parts are still tested.
    std::size_t at = 0;
    for (const std::string& part : inOrder) {
      const std::size_t found = message.find(part, at);
      EXPECT_NE(found, std::string::npos) << part << "\n" << message;
      at = found == std::string::npos ? at : found;
    }
    // 138 is the 41st bad name, the first one past the limit.
    EXPECT_EQ(message.find("many/\xED\x95\x9C"
                           "138"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("excluded"), std::string::npos) << message;
    EXPECT_EQ(message.find(".pdb"), std::string::npos) << message;
  }
}

TEST(PayloadWalk, ExcludedFilesAreLeftOutAndCounted) {
  ScratchFolder root;
  for (const char* name : {"app.exe", "app.pdb", "bin/lib.dll", "bin/lib.PDB", "docs/a.txt",
                           "docs/internal/b.txt", "docs/internal/deep/c.txt", "docs/internal.txt"})
    WriteText(root / name, "x");
  // Left out are app.pdb, bin/lib.PDB and the two files below docs/internal, at both depths, which
  // gives the count of 4. "docs/internal.txt" merely shares a prefix with the folder and is kept.
  const PayloadWalk walk =
      WalkPayload(root.path(), CodePage(936), ExcludeList({"**/*.pdb", "docs/internal/**"}));
  std::vector<std::string> kept;
  for (const PayloadFile& file : walk.Files)
    kept.push_back(file.Display);
  EXPECT_EQ(kept, (std::vector<std::string>{"app.exe", "bin/lib.dll", "docs/a.txt",
                                            "docs/internal.txt"}));
  EXPECT_EQ(walk.ExcludedFiles, 4u);
  EXPECT_EQ(WalkPayload(root.path(), CodePage(936)).ExcludedFiles, 0u);
}

TEST(PayloadWalk, AMissingFolderIsAnError) {
  ScratchFolder root;
  EXPECT_THROW(WalkPayload(root / "nothing", CodePage(936)), InputError);
}

}  // namespace
}  // namespace setupkit
