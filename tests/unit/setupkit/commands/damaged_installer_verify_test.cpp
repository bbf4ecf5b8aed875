// `setupkit verify` on damaged installers: the package cut at every boundary of its layout, the
// stored resources cut short and with bits flipped all over them, the configuration record cut
// at each field and its numbers negated. Every case is refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/setup_config.h"
#include "tests/damage/damage_cases.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/pe/resource_tree.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

common::Bytes Text(const std::string& text) {
  return common::Bytes(text.begin(), text.end());
}

// RunVerify with its report, a few lines a case, kept out of the test's output.
int VerifyQuietly(const std::filesystem::path& installer) {
  ::testing::internal::CaptureStdout();
  const int status = RunVerify(installer, 936);
  ::testing::internal::GetCapturedStdout();
  return status;
}

class VerifyDamaged : public ::testing::TestWithParam<common::Codec> {};

TEST_P(VerifyDamaged, RefusesEveryDamagedInstaller) {
  const common::Compression compression = damage::MatrixCompression(GetParam());
  const test::ScratchFolder folder;
  const std::filesystem::path installer = folder / "setup.exe";
  const common::Bytes stub = test::ReadBytes(test::kStub64);  // the smaller, stripped one
  const PeImage image(stub, "the test stub");
  const ResourceList stubResources = ReadResources(image);

  common::SetupConfig config;
  config.Language = 1;
  config.RequiredBytes = 5320;
  config.StartMenuFlag = 1;
  config.DefaultDir = "C:\\Program Files\\Kestro";
  config.GroupName = "Kestro";
  const std::map<std::uint16_t, common::Bytes> stored = {
      {common::kUninstallerResource, common::PackResource(stub, compression)},
      {common::kLicenceResource, common::PackResource(Text("Licence\r\n"), compression)},
      {common::kPackageResource,
       common::PackResource(common::WritePackage(damage::MatrixProduct()), compression)},
      {common::kConfigResource, common::WriteSetupConfig(config)}};
  const auto write = [&](std::uint16_t damagedId, const common::Bytes* damaged) {
    PayloadResources payload;
    const auto take = [&](std::uint16_t id) { return id == damagedId ? *damaged : stored.at(id); };
    payload.Uninstaller = take(common::kUninstallerResource);
    payload.Licence = take(common::kLicenceResource);
    payload.Package = take(common::kPackageResource);
    payload.Config = take(common::kConfigResource);
    ResourceList resources = stubResources;
    PutPayload(resources, std::move(payload));
    test::WriteBytes(installer, ReplaceResourceSection(image, resources));
  };
  write(0, nullptr);
  ASSERT_EQ(VerifyQuietly(installer), kExitSuccess) << "the sound installer";

  const auto cases = damage::MakeCases(stored, CodePage(936).leadBytes(), 400);
  // A flip in the bits that pad the stream's last byte changes nothing it holds: such a case
  // carries the sound content, and passing it is right.
  const auto unchanged = [&](const damage::Case& damaged) {
    if (damaged.Resource == common::kConfigResource)
      return false;
    try {
      return common::UnpackResourceExactly(damaged.Stored) ==
             common::UnpackResourceExactly(stored.at(damaged.Resource));
    } catch (const std::exception&) {
      return false;
    }
  };
  int refused = 0, harmless = 0, passed = 0;
  for (const damage::Case& damaged : cases) {
    write(damaged.Resource, &damaged.Stored);
    if (VerifyQuietly(installer) == kExitFailure) {
      ++refused;
    } else if (unchanged(damaged)) {
      ++harmless;
    } else {
      ++passed;
      ADD_FAILURE() << "verify passes an installer with its " << damaged.Name;
    }
  }
  std::printf(
      "verify on damaged %s installers: %zu cases, %d refused, %d passed carrying the sound "
      "content (a flip in padding bits), %d passed with a damage\n",
      std::string(common::CodecName(GetParam())).c_str(), cases.size(), refused, harmless, passed);
  EXPECT_GE(cases.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Codecs, VerifyDamaged,
                         ::testing::Values(common::Codec::Zlib, common::Codec::Xz),
                         [](const auto& codec) {
                           return std::string(common::CodecName(codec.param));
                         });

}  // namespace
}  // namespace setupkit
