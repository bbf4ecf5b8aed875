#pragma once
// A test of installation runs: a temporary directory with its own desktop and programs menu, the
// destination inside it, and a recording window.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/texts/localized_texts.h"
#include "setup/engine/failure_kind.h"
#include "tests/win/support/recording_view.h"
#include "tests/win/support/temp_directory.h"
#include "tests/win/support/test_payload.h"

namespace setup {

// Names a failure kind in the tests' messages.
inline void PrintTo(FailureKind kind, std::ostream* out) {
  switch (kind) {
    case FailureKind::None:
      *out << "None";
      return;
    case FailureKind::RefusedDestination:
      *out << "RefusedDestination";
      return;
    case FailureKind::DamagedInstaller:
      *out << "DamagedInstaller";
      return;
    case FailureKind::WriteError:
      *out << "WriteError";
      return;
    case FailureKind::ShortcutError:
      *out << "ShortcutError";
      return;
    case FailureKind::DiskFull:
      *out << "DiskFull";
      return;
    case FailureKind::RegistrationError:
      *out << "RegistrationError";
      return;
    case FailureKind::Declined:
      *out << "Declined";
      return;
    case FailureKind::RemovalFailed:
      *out << "RemovalFailed";
      return;
    case FailureKind::OtherError:
      *out << "OtherError";
      return;
  }
  *out << "FailureKind " << static_cast<int>(kind);
}

}  // namespace setup

namespace test_support {

class EngineTest : public ::testing::Test {
 protected:
  // The ANSI code page the program's tests are written for (CMake sets LC_ALL to match).
  explicit EngineTest(unsigned codePage = 936) : codePage_(codePage) {}

  void SetUp() override {
    ASSERT_EQ(GetACP(), codePage_) << "the test program must run with ANSI code page " << codePage_;
    // Wine writes file names in the Unix locale's character set: without the glibc locale of
    // LC_ALL, no Chinese name can be created (scripts/bootstrap.sh generates it).
    const std::string chinese = temp / "\xD6\xD0\xCE\xC4";  // GBK 中文; also valid in Big5
    ASSERT_TRUE(CreateDirectoryA(chinese.c_str(), nullptr) && RemoveDirectoryA(chinese.c_str()))
        << "Wine cannot create Chinese file names here: is the glibc locale of LC_ALL generated?";
    ASSERT_TRUE(CreateDirectoryA(desktop.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
  }

  setup::InstallResult Install(const TestPayload& payload, const setup::InstallRequest& request) {
    return setup::RunInstallation(request, payload.Sources(temp.path()), view);
  }

  // A request to install into `dest` in `language`, with the given shortcut boxes.
  setup::InstallRequest Request(int language, bool startMenu = false, bool desktopLinks = false,
                                const std::string& group = "") const {
    return {.DestinationText = dest,
            .Language = language,
            .StartMenuShortcuts = startMenu,
            .DesktopShortcuts = desktopLinks,
            .GroupName = group};
  }

  // Installs a one-file product with `typed` in the destination box, expecting the run to trim it
  // to `chosen` and to install there.
  void ExpectInstallTrimmedTo(const std::string& typed, const std::string& chosen, int language) {
    setup::InstallRequest request = Request(language);
    request.DestinationText = typed;
    const TestPayload payload(
        common::PackageContents{.ProductTitle = "T", .Files = {{"\\a.txt", AsBytes("a")}}});
    const setup::InstallResult result = Install(payload, request);
    ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed)
        << ::testing::PrintToString(view.events);
    EXPECT_EQ(result.DestDir, chosen);
    EXPECT_EQ(ReadWholeFile(chosen + "\\a.txt"), "a");
    EXPECT_EQ(ReadWholeFile(chosen + "\\UninstFile.txt"),
              CrLfLines({chosen + "\\unInstall.ini", chosen + "\\a.txt"}));
  }

  // The lines of `lines`, each ended by CR LF: how the manifests should read.
  static std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
      text += line + "\r\n";
    return text;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
  }

  TempDirectory temp;
  const std::string dest = temp / "dest";
  const std::string desktop = temp / "Desktop";
  const std::string programs = temp / "Programs";
  RecordingView view;

 private:
  unsigned codePage_;
};

}  // namespace test_support
