// A stored resource that states a length its compressed bytes cannot deliver: inspect, extract
// and verify refuse it before they allocate what it states, with the bound the installer reads
// its own resources with, and name the resource and the stated length.

#include <gtest/gtest.h>

#include <string>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/package_writer.h"
#include "common/format/setup_config.h"
#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/installer/installer_resources.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

// A compressed resource of `payload` whose length field states `stated` instead.
common::Bytes Restated(const common::Bytes& payload, std::uint32_t stated) {
  common::Bytes stored = common::PackResource(payload);
  for (int i = 0; i < 4; ++i)
    stored[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(stated >> (8 * i));
  return stored;
}

TEST(StatedLength, ALengthBeyondTheInflateBoundIsRefusedByEveryCommand) {
  const test::ScratchFolder folder;
  const common::Bytes stub = test::ReadBytes(test::kStub64);
  const PeImage image(stub, "the test stub");
  common::SetupConfig config;
  config.Language = 1;
  config.DefaultDir = "C:\\Program Files\\Kestro";
  const common::Bytes licence{'L', '\r', '\n'};
  const common::Bytes package = common::WritePackage(common::PackageContents{});
  // 2 GiB - 1 from a few dozen bytes, and one more than the bound lets them state.
  const struct {
    std::uint16_t id;
    std::uint32_t stated;
  } cases[] = {
      {common::kLicenceResource, 0x7FFFFFFF},
      {common::kPackageResource, 0x7FFFFFFF},
      {common::kUninstallerResource, 0x7FFFFFFF},
      {common::kPackageResource,
       static_cast<std::uint32_t>((common::PackResource(package).size() - 4 + 1) * 1032)},
  };
  for (const auto& c : cases) {
    PayloadResources payload;
    payload.Uninstaller = c.id == common::kUninstallerResource ? Restated(stub, c.stated)
                                                               : common::PackResource(stub);
    payload.Licence = c.id == common::kLicenceResource ? Restated(licence, c.stated)
                                                       : common::PackResource(licence);
    payload.Package = c.id == common::kPackageResource ? Restated(package, c.stated)
                                                       : common::PackResource(package);
    payload.Config = common::WriteSetupConfig(config);
    ResourceList resources = ReadResources(image);
    PutPayload(resources, std::move(payload));
    const std::filesystem::path installer = folder / "setup.exe";
    test::WriteBytes(installer, ReplaceResourceSection(image, resources));
    const std::string expected = "resource " + std::to_string(c.id);
    const std::string states = "states " + std::to_string(c.stated) + " bytes";
    const auto expectRefused = [&](const char* command, const auto& run) {
      ::testing::internal::CaptureStdout();
      try {
        run();
        ::testing::internal::GetCapturedStdout();
        ADD_FAILURE() << command << " accepted " << c.stated << " bytes in " << expected;
      } catch (const InputError& error) {
        ::testing::internal::GetCapturedStdout();
        const std::string what = error.what();
        EXPECT_NE(what.find(expected), std::string::npos) << command << ": " << what;
        EXPECT_NE(what.find(states), std::string::npos) << command << ": " << what;
      }
    };
    // inspect and extract unpack only the package; verify unpacks every stored resource.
    if (c.id == common::kPackageResource) {
      expectRefused("inspect", [&] { RunInspect(installer, false, 936); });
      expectRefused("extract", [&] { RunExtract(installer, folder / "out", 936); });
    }
    ::testing::internal::CaptureStdout();
    EXPECT_NE(RunVerify(installer, 936), kExitSuccess) << expected;
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find(states), std::string::npos) << report;
  }
}

}  // namespace
}  // namespace setupkit
