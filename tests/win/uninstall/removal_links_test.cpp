// The removal run on an installation directory holding links made on the host (Wine follows them
// without showing them as links, and makes none itself): what an opened name really leads to
// decides, so nothing outside the allowed roots goes.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_paths.h"
#include "tests/win/support/temp_directory.h"
#include "tests/win/uninstall/recording_removal_view.h"
#include "uninstall/remove_installation.h"

namespace test_support {
namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + "\r\n";
  return text;
}

// A folder the build made beside this program for each test (tests/win/uninstall/CMakeLists.txt):
// root\ with the host links outside-link (to ..\outside), empty-link (to ..\outside\empty) and
// victim.lnk (to ..\outside\victim.lnk). The files are made fresh by each
// test.
class RemovalThroughLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string module = platform::ModulePath();
    const std::string links = module.substr(0, module.rfind('\\')) + "\\host-links\\" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = links + "\\root";
    outside = links + "\\outside";
    RemoveTree(outside);
    ASSERT_TRUE(CreateDirectoryA(outside.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((outside + "\\empty").c_str(), nullptr));
    WriteFileForTest(outside + "\\victim.txt", "v");
    WriteFileForTest(outside + "\\victim.lnk", "v");
    for (const auto& link : {"outside-link", "empty-link", "victim.lnk"})
      ASSERT_TRUE(Exists(root + "\\" + link))
          << "the build made no link " << link << " in " << root;
  }
  void TearDown() override {
    for (const auto& name : ListDirectory(root)) {
      if (name != "outside-link" && name != "empty-link" && name != "victim.lnk")
        RemoveTree(root + "\\" + name);
    }
  }

  void Remove(const std::vector<std::string>& files, const std::vector<std::string>& dirs) {
    WriteFileForTest(root + "\\UninstFile.txt", CrLfLines(files));
    WriteFileForTest(root + "\\UninstDir.txt", CrLfLines(dirs));
    auto manifests = uninstall::ReadInstallationManifests(root + "\\");
    ASSERT_TRUE(manifests.has_value());
    view.ShowProgressWindow(manifests->RemovalSteps());
    const uninstall::UninstallerFolders folders{
        .InstallDir = root + "\\",
        .AllowedRoots = {{root + "\\", common::RemovalRootKind::InstallDir}}};
    uninstall::RemoveInstallation(std::move(*manifests), folders, view, log);
  }

  std::string root, outside;
  RecordingRemovalView view;
  RecordingLog log;
};

TEST_F(RemovalThroughLinks, NamesLeadingOutsideTheInstallationAreKept) {
  WriteFileForTest(root + "\\mine.txt", "m");
  Remove({root + "\\outside-link\\victim.txt", root + "\\victim.lnk", root + "\\mine.txt"},
         {root + "\\outside-link\\empty\\", root + "\\empty-link\\", root + "\\empty-link"});
  EXPECT_TRUE(Exists(outside + "\\victim.txt"));
  EXPECT_TRUE(Exists(outside + "\\victim.lnk"));
  EXPECT_TRUE(Exists(outside + "\\empty"));
  // The names themselves stay too: what they are cannot be told from here.
  EXPECT_TRUE(Exists(root + "\\victim.lnk"));
  EXPECT_TRUE(Exists(root + "\\empty-link"));
  EXPECT_FALSE(Exists(root + "\\mine.txt"));
  // Each line was a step of the gauge, kept or not.
  EXPECT_EQ(view.events, (std::vector<std::string>{"progress window 4", "repaint 75%",
                                                   "repaint 50%", "repaint 25%", "position 0"}));
}

}  // namespace
}  // namespace test_support
