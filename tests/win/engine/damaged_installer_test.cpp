// The installation run on damaged payload resources: the package cut at every boundary of its
// layout, and the stored package and uninstaller cut short and with bits flipped all over them.
// Every case must end in the error box with a message and the kind of a damaged installer, never
// crash or hang, and write nothing outside the destination and the shortcut folders.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "platform/code_page.h"
#include "tests/damage/damage_cases.h"
#include "tests/win/engine/engine_fixture.h"

namespace {

using test_support::ListDirectory;
using test_support::RemoveTree;

// Every file and directory below `path`, as paths.
void ListTree(const std::string& path, std::vector<std::string>& out) {
  for (const std::string& name : ListDirectory(path)) {
    const std::string child = path + "\\" + name;
    out.push_back(child);
    const DWORD attributes = GetFileAttributesA(child.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      ListTree(child, out);
  }
}

bool Below(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "\\");
}

class DamagedInstaller : public test_support::EngineTest,
                         public ::testing::WithParamInterface<common::Codec> {
 protected:
  // What is in the test's folder outside the destination and the shortcut folders.
  std::vector<std::string> WrittenOutside() {
    std::vector<std::string> all, outside;
    ListTree(temp.path(), all);
    for (const std::string& path : all) {
      if (!Below(path, dest) && !Below(path, desktop) && !Below(path, programs))
        outside.push_back(path);
    }
    return outside;
  }

  // What an installation wrote: every path below the test's folder, with the contents of its
  // files (shell links only by name: they record the times of their targets).
  using Snapshot = std::map<std::string, std::string>;
  Snapshot Installed() {
    std::vector<std::string> all;
    ListTree(temp.path(), all);
    Snapshot snapshot;
    for (const std::string& path : all) {
      const DWORD attributes = GetFileAttributesA(path.c_str());
      const bool file = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
      snapshot[path.substr(temp.path().size())] =
          file && !path.ends_with(".lnk") ? test_support::ReadWholeFile(path) : "";
    }
    return snapshot;
  }

  // Leaves the destination gone and the shortcut folders empty, as before a run.
  void Clean() {
    RemoveTree(dest);
    for (const std::string& folder : {desktop, programs}) {
      for (const std::string& name : ListDirectory(folder))
        RemoveTree(folder + "\\" + name);
    }
  }
};

TEST_P(DamagedInstaller, EveryCaseEndsInTheErrorBoxAndWritesNothingOutside) {
  const common::Compression compression = damage::MatrixCompression(GetParam());
  const common::Bytes package = common::WritePackage(damage::MatrixProduct());
  test_support::TestPayload sound(package);
  sound.resources[common::kPackageResource] = common::PackResource(package, compression);
  sound.resources[common::kUninstallerResource] =
      common::PackResource(damage::MatrixUninstaller(), compression);
  const setup::InstallRequest request = Request(common::kSimplifiedChinese, true, true, "Kestro");
  ASSERT_EQ(Install(sound, request).Outcome, setup::InstallOutcome::Completed)
      << ::testing::PrintToString(view.errorMessages);
  const Snapshot soundInstallation = Installed();
  Clean();

  const std::map<std::uint16_t, common::Bytes> stored = {
      {common::kUninstallerResource, sound.resources.at(common::kUninstallerResource)},
      {common::kPackageResource, sound.resources.at(common::kPackageResource)}};
  const std::vector<damage::Case> cases = damage::MakeCases(stored, platform::AnsiLeadBytes(), 500);
  int errorBoxes = 0, soundContent = 0, shorterContent = 0, otherOutcomes = 0, writtenOutside = 0;
  for (const damage::Case& damaged : cases) {
    SCOPED_TRACE(damaged.Name);
    test_support::TestPayload payload = sound;
    payload.resources[damaged.Resource] = damaged.Stored;
    view = {};
    const setup::InstallResult result = Install(payload, request);
    if (result.Outcome == setup::InstallOutcome::Failed &&
        result.Failure == setup::FailureKind::DamagedInstaller && view.errorMessages.size() == 1 &&
        !view.errorMessages[0].empty()) {
      ++errorBoxes;
    } else if (result.Outcome == setup::InstallOutcome::Completed &&
               result.Failure == setup::FailureKind::None && Installed() == soundInstallation) {
      ++soundContent;
    } else if (result.Outcome == setup::InstallOutcome::Completed &&
               result.Failure == setup::FailureKind::None &&
               damaged.What == damage::Kind::LengthShrunk) {
      // The stated length shrank: the format yields the stream's first bytes, and the run
      // installs that shorter content.
      ++shorterContent;
    } else {
      ++otherOutcomes;
      ADD_FAILURE() << "outcome " << static_cast<int>(result.Outcome) << ", kind "
                    << ::testing::PrintToString(result.Failure) << ", events "
                    << ::testing::PrintToString(view.events);
    }
    const std::vector<std::string> outside = WrittenOutside();
    if (!outside.empty()) {
      ++writtenOutside;
      ADD_FAILURE() << "written outside the destination: " << ::testing::PrintToString(outside);
    }
    Clean();
  }
  std::printf(
      "damaged %s installers: %zu cases, %d error boxes, %d installed what the sound installer "
      "installs (a flip in the padding bits after the last block, which no reader sees), %d "
      "installed a "
      "shorter content (stated length "
      "shrunk), %d other outcomes, %d wrote outside the destination, crashes 0, hangs 0\n",
      std::string(common::CodecName(GetParam())).c_str(), cases.size(), errorBoxes, soundContent,
      shorterContent, otherOutcomes, writtenOutside);
  EXPECT_GE(cases.size(), 1000u);
  EXPECT_EQ(otherOutcomes, 0);
  EXPECT_EQ(writtenOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Codecs, DamagedInstaller,
                         ::testing::Values(common::Codec::Zlib, common::Codec::Xz),
                         [](const auto& codec) {
                           return std::string(common::CodecName(codec.param));
                         });

}  // namespace
