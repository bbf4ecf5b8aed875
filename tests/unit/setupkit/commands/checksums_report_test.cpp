// The checksums of an installer's compressed resources: inspect shows each with whether the
// stored resource matches it, verify refuses an installer whose resource differs from its
// checksum even when the resource itself reads soundly.

#include <gtest/gtest.h>

#include <string>

#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/installer_layout.h"
#include "common/format/package_writer.h"
#include "common/format/setup_config.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

common::Bytes PackageOf(const std::string& text) {
  common::PackageContents contents;
  contents.LaunchPath = "\\a.txt";
  contents.Files = {{"\\a.txt", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}}};
  return common::PackResource(common::WritePackage(contents));
}

struct Reported {
  int Status;
  std::string Output;
};

template <typename Run>
Reported Capture(const Run& run) {
  ::testing::internal::CaptureStdout();
  const int status = run();
  return {status, ::testing::internal::GetCapturedStdout()};
}

TEST(Checksums, InspectShowsThemAndVerifyRefusesAResourceThatDiffers) {
  const test::ScratchFolder folder;
  const common::Bytes stub = test::ReadBytes(test::kStub32);
  const PeImage image(stub, "the test stub");
  common::SetupConfig config;
  config.DefaultDir = "C:\\Program Files\\Kestro";
  const common::Bytes uninstaller = common::PackResource(stub);
  const common::Bytes built = PackageOf("built");
  const common::Bytes other = PackageOf("other, and longer");
  const common::Bytes extra = common::WriteExtraRecord(
      {.Checksums = std::vector{common::ChecksumOf(common::kUninstallerResource, uninstaller),
                                common::ChecksumOf(common::kPackageResource, built)}});
  const auto installerWith = [&](const common::Bytes& package, const std::string& name) {
    PayloadResources payload;
    payload.Uninstaller = uninstaller;
    payload.Package = package;
    payload.Config = common::WriteSetupConfig(config);
    payload.Extra = extra;
    ResourceList resources = ReadResources(image);
    PutPayload(resources, std::move(payload));
    const std::filesystem::path path = folder / name;
    test::WriteBytes(path, ReplaceResourceSection(image, resources));
    return path;
  };

  const std::filesystem::path sound = installerWith(built, "sound.exe");
  const Reported soundVerify = Capture([&] { return RunVerify(sound, 936); });
  EXPECT_EQ(soundVerify.Status, kExitSuccess) << soundVerify.Output;
  EXPECT_NE(soundVerify.Output.find("ok       20005 checksums"), std::string::npos)
      << soundVerify.Output;
  const Reported soundInspect = Capture([&] { return RunInspect(sound, false, 936); });
  const std::string crc = common::Crc32Text(common::ChecksumOf(20003, built).Crc32);
  const std::string line =
      " " + std::to_string(built.size()) + " bytes  crc32 " + crc + "  matches";
  const std::size_t at = soundInspect.Output.find("  20003 package ");
  ASSERT_NE(at, std::string::npos) << soundInspect.Output;
  EXPECT_EQ(soundInspect.Output.find(line, at), soundInspect.Output.find('\n', at) - line.size())
      << soundInspect.Output;

  // Another package that reads soundly: only the checksum tells.
  const std::filesystem::path swapped = installerWith(other, "swapped.exe");
  const Reported swappedVerify = Capture([&] { return RunVerify(swapped, 936); });
  EXPECT_EQ(swappedVerify.Status, kExitFailure);
  EXPECT_NE(swappedVerify.Output.find("ok       20003 package"), std::string::npos)
      << swappedVerify.Output;
  EXPECT_NE(
      swappedVerify.Output.find("the package (resource 20003) is " + std::to_string(other.size()) +
                                " bytes; it was built with " + std::to_string(built.size())),
      std::string::npos)
      << swappedVerify.Output;
  const Reported swappedJson = Capture([&] { return RunInspect(swapped, true, 936); });
  EXPECT_NE(swappedJson.Output.find("\"resource\":20003"), std::string::npos) << swappedJson.Output;
  EXPECT_NE(swappedJson.Output.find("\"matches\":false"), std::string::npos) << swappedJson.Output;
  EXPECT_NE(swappedJson.Output.find("\"matches\":true"), std::string::npos) << swappedJson.Output;
}

}  // namespace
}  // namespace setupkit
