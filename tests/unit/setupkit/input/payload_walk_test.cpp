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
         ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
       },
       "pipe", "special files"},
      {"name outside the code page",
       [](const std::filesystem::path& root) { WriteText(root / "\xED\x95\x9C.txt", "x"); },
       "\xED\x95\x9C.txt", "code page 936"},
      {"name Windows reserves",
       [](const std::filesystem::path& root) { WriteText(root / "sub/aux.h", "x"); }, "aux.h",
       "device"},
      {"two names Windows takes for one",
       [](const std::filesystem::path& root) {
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
      EXPECT_NE(message.find(c.Culprit), std::string::npos) << message;
      EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
  }
}

TEST(PayloadWalk, AMissingFolderIsAnError) {
  ScratchFolder root;
  EXPECT_THROW(WalkPayload(root / "nothing", CodePage(936)), InputError);
}

}  // namespace
}  // namespace setupkit
