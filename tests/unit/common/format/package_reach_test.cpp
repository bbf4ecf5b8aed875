#include "common/format/package_reach.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/package_writer.h"

namespace common {
namespace {

const LeadByteSet kWestern = LeadByteSet::ForCodePage(1252);
const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);

TEST(InstallReach, LongestFileAndDirectoryInCharacters) {
  const std::string gbk = "\xD6\xD0\x96\x5C";  // GBK 中 and a character whose second byte is "\"
  const struct {
    const char* name;
    std::vector<std::string> paths;
    LeadByteSet leadBytes;
    InstallReach reach;
  } cases[] = {
      // The manifests are written whatever the package holds: "\UninstFile.txt".
      {"no files", {}, kWestern, {15, 0}},
      {"top-level files only", {"\\a.txt", "\\a-rather-long-file-name.txt"}, kWestern, {28, 0}},
      {"nested", {"\\bin\\tool.exe", "\\doc\\manual\\en\\index.html", "\\x"}, kWestern, {25, 14}},
      // Two double-byte characters count two; their 0x5C byte is no separator.
      {"double-byte directory", {"\\" + gbk + "\\file-name-long.txt"}, kGbk, {22, 3}},
      {"the same bytes single-byte", {"\\" + gbk + "\\file-name-long.txt"}, kWestern, {24, 5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReachOfFiles(c.paths, c.leadBytes), c.reach) << c.name;
}

TEST(InstallReach, DestinationLeavesRoomUpToTheAnsiLimits) {
  const InstallReach filesDeep{.LongestFile = 60, .LongestDirectory = 20};
  const InstallReach dirsDeep{.LongestFile = 15, .LongestDirectory = 14};
  const auto dest = [](std::size_t length) { return "C:\\" + std::string(length - 3, 'd'); };
  const struct {
    std::string dest;
    InstallReach reach;
    LeadByteSet leadBytes;
    bool fits;
  } cases[] = {
      {dest(199), filesDeep, kWestern, true},   // a file of 259 characters
      {dest(200), filesDeep, kWestern, false},  // 260
      {dest(233), dirsDeep, kWestern, true},    // a directory of 247 characters
      {dest(234), dirsDeep, kWestern, false},   // 248
      // The destination itself is a directory to create.
      {dest(247), {0, 0}, kWestern, true},
      {dest(248), {0, 0}, kWestern, false},
      // 200 bytes, 50 of them the second bytes of double-byte characters.
      {"C:\\" + std::string(97, 'd') + std::string(100, '\xD6'), filesDeep, kGbk, true},
      {"C:\\" + std::string(97, 'd') + std::string(100, '\xD6'), filesDeep, kWestern, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DestinationLeavesRoom(c.dest, c.reach, c.leadBytes), c.fits)
        << c.dest.size() << " bytes, file " << c.reach.LongestFile << ", directory "
        << c.reach.LongestDirectory;
  }
}

TEST(InstallReach, PackageReachComesFromTheFrontOfTheCompressedPackage) {
  PackageContents contents;
  contents.LaunchPath = "\\bin\\tool.exe";
  contents.Files = {{"\\bin\\tool.exe", {}}, {"\\share\\data\\table.bin", {}}};
  const Bytes big(300000, 7);
  contents.Files.push_back({"\\big.bin", big});
  Bytes resource = PackResource(WritePackage(contents));
  // Damage behind the file table, in the file data: the reach is read all the same.
  resource[resource.size() - 20] ^= 0xFF;
  resource.back() ^= 0xFF;
  EXPECT_EQ(ReachOfPackage(resource, kWestern),
            (InstallReach{.LongestFile = 21, .LongestDirectory = 11}));
}

TEST(InstallReach, PackageWhoseFrontCannotBeReadRaisesTheReadersError) {
  PackageContents contents;
  contents.Files = {{"\\a.txt", {}}};
  const Bytes whole = WritePackage(contents);
  const Bytes cut(whole.begin(), whole.begin() + 100);  // inside the launch path
  Bytes negative = whole;
  StoreInt32(negative.data() + 8, -1);
  Bytes tooMany = whole;
  StoreInt32(tooMany.data() + 8, 1000);
  Bytes leaving = whole;
  const std::string escape = "\\..\\..";
  std::copy(escape.begin(), escape.end(), leaving.begin() + 532 + 4);
  EXPECT_THROW(ReachOfPackage(PackResource(cut), kWestern), ReadError);
  EXPECT_THROW(ReachOfPackage(PackResource(negative), kWestern), ReadError);
  EXPECT_THROW(ReachOfPackage(PackResource(tooMany), kWestern), ReadError);
  EXPECT_THROW(ReachOfPackage(PackResource(leaving), kWestern), UnsafePathError);
  EXPECT_THROW(ReachOfPackage(Bytes{1, 0}, kWestern), ReadError);
}

}  // namespace
}  // namespace common
