// The removal run on installations made by the engine, with real files under Wine.

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "platform/errors.h"
#include "tests/win/engine/engine_fixture.h"
#include "tests/win/uninstall/recording_removal_view.h"
#include "uninstall/uninstaller_run.h"

namespace test_support {
namespace {

using common::kShellLink;
using common::PackageContents;
using RemovalOutcome = common::UninstallOutcome;

class Removal : public EngineTest {
 protected:
  uninstall::UninstallerFolders Folders() const {
    return {.InstallDir = dest + "\\",
            .AllowedRoots = {{dest + "\\", common::RemovalRootKind::InstallDir},
                             {desktop, common::RemovalRootKind::Desktop},
                             {programs, common::RemovalRootKind::Programs}}};
  }
  // The uninstaller's run after the confirmation, its windows, script and log recorded.
  RemovalOutcome Remove() {
    return uninstall::RunConfirmedRemoval({.Folders = Folders()}, removalView, log);
  }
  bool Exists(const std::string& path) const {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  RecordingRemovalView removalView;
  RecordingLog log;
};

PackageContents Product(const std::string& title, std::vector<common::ShortcutRecord> links = {}) {
  PackageContents contents{.LaunchPath = "\\bin\\tool.exe", .ProductTitle = title};
  for (const char* path : {"\\bin\\tool.exe", "\\readme.txt", "\\a\\b\\deep.txt", "\\a\\top.txt",
                           "\\\xB9\xA4\xBE\xDF\\\x81\x5C.txt"})  // GBK 工具\乗.txt
    contents.Files.push_back({path, AsBytes(path)});
  contents.Shortcuts = std::move(links);
  return contents;
}

TEST_F(Removal, RemovesWhatAnInstallationListedAndLeavesTheRestToTheScript) {
  const TestPayload payload(Product("Tool", {{kShellLink, "\\bin\\tool.exe", "Tool", {}}}));
  ASSERT_EQ(Install(payload, Request(0, true, true, "Kestro Tool")).Outcome,
            setup::InstallOutcome::Completed);
  const std::string group = programs + "\\Kestro Tool";
  ASSERT_TRUE(Exists(group + "\\Tool.lnk"));
  ASSERT_TRUE(Exists(desktop + "\\Tool.lnk"));
  ASSERT_TRUE(Exists(dest + "\\a\\b\\deep.txt"));

  EXPECT_EQ(Remove(), RemovalOutcome::Removed);

  // The installation directory keeps the uninstaller, dll.txt and what no list names: the
  // directory a, created only as the parent of a\b and listed after it, goes with the script.
  EXPECT_EQ(ListDirectory(dest), Sorted({"a", "dll.txt", "unInstall.exe"}));
  EXPECT_EQ(ListDirectory(dest + "\\a"), std::vector<std::string>{});
  EXPECT_FALSE(Exists(group));
  EXPECT_EQ(ListDirectory(desktop), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
  // Nine lines: unInstall.ini, five files, the two Tool links and the uninstall link.
  ASSERT_EQ(removalView.maximum, 10);
  EXPECT_EQ(removalView.events.front(), "progress window 10");
  EXPECT_EQ(removalView.events[1], "script written");
  EXPECT_EQ(removalView.events[2], "repaint 90%");
  EXPECT_EQ(removalView.events[10], "repaint 10%");
  EXPECT_EQ(std::vector<std::string>(removalView.events.end() - 3, removalView.events.end()),
            (std::vector<std::string>{"position 0", "progress window closed", "finished window"}));
  EXPECT_TRUE(removalView.scriptStarted);  // the last act, once the finished window has closed
}

TEST_F(Removal, GaugeCountsDownOneStepPerListedLine) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  const struct {
    std::string files;
    std::vector<std::string> events;
  } cases[] = {
      {"",
       {"progress window 1", "script written", "position 0", "progress window closed",
        "finished window"}},
      // Three lines: one file, one already gone, one naming a directory.
      {dest + "\\f.txt\r\n" + dest + "\\gone.txt\r\n" + dest + "\\sub\r\n",
       {"progress window 4", "script written", "repaint 75%", "repaint 50%", "repaint 25%",
        "position 0", "progress window closed", "finished window"}},
  };
  for (const auto& c : cases) {
    removalView.events.clear();
    WriteFileForTest(dest + "\\f.txt", "x");
    CreateDirectoryA((dest + "\\sub").c_str(), nullptr);
    WriteFileForTest(dest + "\\UninstFile.txt", c.files);
    WriteFileForTest(dest + "\\UninstDir.txt", "");
    EXPECT_EQ(Remove(), RemovalOutcome::Removed);
    EXPECT_EQ(removalView.events, c.events);
    EXPECT_FALSE(Exists(dest + "\\UninstFile.txt"));
    EXPECT_FALSE(Exists(dest + "\\UninstDir.txt"));
    EXPECT_TRUE(Exists(dest + "\\sub"));
  }
}

TEST_F(Removal, DirectoriesWithAndWithoutTrailingBackslashTopToBottom) {
  for (const char* dir : {"", "\\x", "\\y", "\\a", "\\a\\b", "\\full"})
    ASSERT_TRUE(CreateDirectoryA((dest + dir).c_str(), nullptr)) << dir;
  WriteFileForTest(dest + "\\full\\keep.txt", "k");
  WriteFileForTest(dest + "\\UninstFile.txt", "");
  WriteFileForTest(dest + "\\UninstDir.txt",
                   CrLfLines({dest + "\\x\\", dest + "\\y", dest + "\\a\\", dest + "\\a\\b\\",
                              dest + "\\full\\", dest + "\\missing\\"}));
  EXPECT_EQ(Remove(), RemovalOutcome::Removed);
  // a was listed before its own subdirectory: not empty at its turn, it stays.
  EXPECT_EQ(ListDirectory(dest), Sorted({"a", "full"}));
  EXPECT_EQ(ListDirectory(dest + "\\a"), std::vector<std::string>{});
  EXPECT_TRUE(Exists(dest + "\\full\\keep.txt"));
}

TEST_F(Removal, GroupFolderStaysWhenAnotherProductsShortcutIsInIt) {
  const std::string group = programs + "\\Shared";
  ASSERT_TRUE(CreateDirectoryA(group.c_str(), nullptr));
  WriteFileForTest(group + "\\Other.lnk", "another product's shortcut");
  const TestPayload payload(Product("Tool", {{kShellLink, "\\bin\\tool.exe", "Tool", {}}}));
  ASSERT_EQ(Install(payload, Request(1, true, false, "Shared")).Outcome,
            setup::InstallOutcome::Completed);
  ASSERT_EQ(ListDirectory(group).size(), 3u);  // Other, Tool and the uninstall shortcut

  EXPECT_EQ(Remove(), RemovalOutcome::Removed);
  EXPECT_EQ(ListDirectory(group), std::vector<std::string>{"Other.lnk"});
}

TEST_F(Removal, LinesOutsideTheAllowedPlacesAreLeftAlone) {
  const std::string elsewhere = temp / "elsewhere";
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(elsewhere.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((elsewhere + "\\empty").c_str(), nullptr));
  WriteFileForTest(elsewhere + "\\victim.txt", "v");
  WriteFileForTest(dest + "\\mine.txt", "m");
  WriteFileForTest(
      dest + "\\UninstFile.txt",
      CrLfLines({elsewhere + "\\victim.txt", dest + "\\..\\elsewhere\\victim.txt",
                 dest + "/../elsewhere/victim.txt", "victim.txt", dest + "\\mine.txt"}));
  WriteFileForTest(dest + "\\UninstDir.txt",
                   CrLfLines({elsewhere + "\\empty\\", dest + "\\..\\elsewhere\\empty"}));
  SetCurrentDirectoryA(elsewhere.c_str());  // a relative line would name the victim from here
  EXPECT_EQ(Remove(), RemovalOutcome::Removed);
  SetCurrentDirectoryA(temp.path().c_str());
  EXPECT_TRUE(Exists(elsewhere + "\\victim.txt"));
  EXPECT_TRUE(Exists(elsewhere + "\\empty"));
  EXPECT_FALSE(Exists(dest + "\\mine.txt"));
  // Every line is a step, whether it was removed or passed over.
  EXPECT_EQ(removalView.events.front(), "progress window 6");
  EXPECT_EQ(removalView.events[6], "repaint 16%");
}

TEST_F(Removal, MissingManifestRemovesNothing) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  WriteFileForTest(dest + "\\f.txt", "x");
  for (const char* present : {"UninstFile.txt", "UninstDir.txt"}) {
    removalView.events.clear();
    WriteFileForTest(dest + "\\" + present, dest + "\\f.txt\r\n");
    EXPECT_EQ(Remove(), RemovalOutcome::NotInstalled) << present;
    EXPECT_EQ(removalView.events, std::vector<std::string>{"manifests missing"});
    EXPECT_TRUE(Exists(dest + "\\f.txt"));
    EXPECT_TRUE(DeleteFileA((dest + "\\" + present).c_str()));
  }
}

// Without its clean-up script the uninstaller would leave itself and the installation directory
// behind a finished window: a script that cannot be written stops the run before any removal.
TEST_F(Removal, ScriptThatCannotBeWrittenStopsTheRunBeforeAnythingIsRemoved) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  WriteFileForTest(dest + "\\f.txt", "x");
  WriteFileForTest(dest + "\\UninstFile.txt", dest + "\\f.txt\r\n");
  WriteFileForTest(dest + "\\UninstDir.txt", "");
  removalView.scriptCannotBeWritten = true;
  EXPECT_THROW(Remove(), platform::SystemError);
  EXPECT_EQ(removalView.events, std::vector<std::string>{"progress window 2"});
  EXPECT_FALSE(removalView.scriptStarted);
  EXPECT_EQ(ListDirectory(dest), Sorted({"UninstDir.txt", "UninstFile.txt", "f.txt"}));
}

}  // namespace
}  // namespace test_support
