/*
 * Builds real installers from a small payload and checks that the measured composition accounts
 * for the whole file. Each case switches the licence, background and registration on or off, runs
 * the build command, and opens the result again. The shares are then compared with the file's size
 * and with the sizes of the resources read from it, and the stub's part also with the resources of
 * the stub file itself.
 */
#include "tools/setupkit/installer/installer_composition.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "common/format/installer_layout.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

// A missing resource counts as 0 bytes, so an optional part that was left out compares equal to
// its empty share.
std::size_t ResourceBytes(const ResourceList& resources, std::uint16_t id) {
  const Resource* resource = FindResource(resources, kRcDataType, id);
  return resource != nullptr ? resource->Data.size() : 0;
}

std::size_t AllResourceBytes(const ResourceList& resources) {
  // The start value is a size_t on purpose: accumulate keeps its running sum in the type of that
  // argument, and a plain 0 would make it an int.
  return std::accumulate(resources.begin(), resources.end(), std::size_t{0},
                         [](std::size_t sum, const Resource& r) { return sum + r.Data.size(); });
}

struct Case {
  const char* Name;
  bool Licence;
  bool Background;
  bool Registration;
};

class Composition : public testing::TestWithParam<Case> {};

TEST_P(Composition, SharesAddUpToTheFileAndMatchTheResources) {
  const Case& c = GetParam();
  const test::ScratchFolder root;
  test::WriteText(root / "payload/readme.txt", std::string(5000, 'r'));
  test::WriteBytes(root / "payload/app.exe", test::ReadBytes(test::kStub32));
  std::string description =
      "title = \"Demo\"\nlaunch = \"app.exe\"\ndefault_dir = 'C:\\Demo'\n"
      "payload = \"payload\"\n";
  if (c.Licence) {
    test::WriteText(root / "licence.txt", "Licence\nof the demo\n");
    description += "licence = \"licence.txt\"\n";
  }
  if (c.Background) {
    test::WriteBytes(root / "first.jpg", test::JpegFrame(0xC0, 526, 380));
    description += "[backgrounds]\nfirst = \"first.jpg\"\n";
  }
  if (c.Registration)
    description += "[registration]\nid = \"Demo\"\nversion = \"1.0\"\npublisher = \"K\"\n";
  test::WriteText(root / "product.toml", description);
  const BuildOptions options{root / "product.toml", root / "setup.exe", test::kStub32,
                             test::kStub32,         root / "bin",       {}};
  // Nothing below can be measured without the built file, so a failed build ends the test here.
  ASSERT_EQ(RunBuild(options), kExitSuccess);

  const InstallerFile installer(options.Output);
  const InstallerComposition parts = MeasureComposition(installer);
  const ResourceList& resources = installer.resources();
  EXPECT_EQ(parts.FileBytes, std::filesystem::file_size(options.Output));
  std::size_t sum = 0;
  double percent = 0;
  for (const InstallerPart& part : parts.Shares()) {
    sum += part.Bytes;
    percent += parts.Percent(part.Bytes);
  }
  // Exact equality means that no byte is left out and none is counted twice in the total. The
  // percentages are doubles and get a small tolerance instead.
  EXPECT_EQ(sum, parts.FileBytes);
  EXPECT_NEAR(percent, 100.0, 1e-9);

  EXPECT_EQ(parts.Licence, ResourceBytes(resources, common::kLicenceResource));
  // The comparison above would also hold with 0 on both sides, so this ties the presence of the
  // part to the case.
  EXPECT_EQ(parts.Licence > 0, c.Licence);
  // Each case gives at most the first page's picture, so that one resource has to equal the total
  // for all pages.
  EXPECT_EQ(parts.Backgrounds, ResourceBytes(resources, common::kFirstBackgroundResource));
  EXPECT_EQ(parts.Backgrounds > 0, c.Background);
  EXPECT_EQ(parts.Package, ResourceBytes(resources, common::kPackageResource));
  EXPECT_EQ(parts.Uninstaller, ResourceBytes(resources, common::kUninstallerResource));
  EXPECT_EQ(parts.Configuration, 556u);
  EXPECT_EQ(parts.ExtraRecord, ResourceBytes(resources, common::kExtraResource));
  // Every installer states its code page (a 22-byte record) and the checksums of its compressed
  // resources (a section of 8 bytes and 10 for each); a registration makes it longer.
  const std::size_t plainRecord = 22 + 8 + 10 * (c.Licence ? 3 : 2);
  // The plain record is 22 + 8 + 20 = 50 bytes with the package and the uninstaller, and 60 with a
  // licence; a background adds nothing. Together with the next check, this requires exactly that
  // size when there is no registration.
  EXPECT_EQ(parts.ExtraRecord > plainRecord, c.Registration);
  EXPECT_GE(parts.ExtraRecord, plainRecord);
  EXPECT_EQ(parts.Signature, 0u);
  // The stub's own resources (artwork, icons, manifest, version record) are counted whole as the
  // stub's; the rest of the file is its code, headers and tables.
  // With a registration, the stub's version record is the product's.
  const InstallerFile stub(test::kStub32);
  // Dereferences the result directly, so both the stub and the built installer need a version
  // record under id 1.
  const auto versionBytes = [](const ResourceList& list) {
    return FindResource(list, kVersionType, 1)->Data.size();
  };
  // Takes the stub's version record out of its total and puts the installer's in its place, as the
  // two may differ in length.
  EXPECT_EQ(parts.StubResources, AllResourceBytes(stub.resources()) -
                                     versionBytes(stub.resources()) + versionBytes(resources));
  EXPECT_GT(parts.StubCode, 0u);
  EXPECT_EQ(parts.Stub(), parts.StubCode + parts.StubResources);
}

// The case's Name becomes part of the test name, so it must be unique and free of blanks and
// punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Installers, Composition,
                         testing::Values(Case{"Payload", false, false, false},
                                         Case{"LicenceAndBackground", true, true, false},
                                         Case{"Licence", true, false, false},
                                         Case{"Registration", false, false, true}),
                         [](const testing::TestParamInfo<Case>& test) { return test.param.Name; });

}  // namespace
}  // namespace setupkit
