#include <optional>
#include <string>
#include <vector>

#include "common/texts/localized_texts.h"
#include "platform/file_system.h"
#include "platform/shell_folders.h"
#include "platform/shell_link.h"
#include "tests/win/engine/engine_fixture.h"

namespace test_support {
namespace {

using common::kInternetShortcut;
using common::kShellLink;
using common::PackageContents;
using setup::FailureKind;
using setup::InstallOutcome;

const std::string kTool = "MZ tool";
const std::string kGuide = "guide";
const std::string kIcon1 = std::string("\0\0\1\0\1\0 first icon", 18);
const std::string kIcon2 = std::string("\0\0\1\0\1\0 second icon", 19);

class Shortcuts : public EngineTest {
 protected:
  PackageContents Contents(std::vector<common::ShortcutRecord> shortcuts) const {
    return {.ProductTitle = "T",
            .Files = {{"\\bin\\tool.exe", AsBytes(kTool)}, {"\\doc\\guide.txt", AsBytes(kGuide)}},
            .Shortcuts = std::move(shortcuts),
            .Components = {}};
  }

  void ExpectShellLink(const std::string& linkFile, const std::string& target,
                       const std::string& workingDirectory, const std::string& icon) {
    SCOPED_TRACE(linkFile);
    ASSERT_TRUE(platform::FileExists(linkFile));
    const platform::ShellLinkFields fields = platform::ReadShellLink(linkFile);
    EXPECT_EQ(fields.Path, target);
    EXPECT_EQ(fields.WorkingDirectory, workingDirectory);
    EXPECT_EQ(fields.IconLocation, icon);
  }
};

TEST_F(Shortcuts, ShellLinksAndInternetShortcutsInBothFolders) {
  const TestPayload payload(Contents({
      {kShellLink, "\\bin\\tool.exe", "Tool", AsBytes(kIcon1)},
      {kInternetShortcut, "https://example.invalid/home", "Home", AsBytes(kIcon2)},
      {kShellLink, "\\doc\\guide.txt", "", {}},                 // named after its target
      {kInternetShortcut, "https://example.invalid/", "", {}},  // a file named ".url"
      {kShellLink, "\\bin\\missing.exe", "Missing", {}},        // no such file: nothing made
      {7, "\\bin\\tool.exe", "Unknown kind", {}},
  }));
  ASSERT_EQ(Install(payload, Request(common::kSimplifiedChinese, true, true, "Grp")).Outcome,
            InstallOutcome::Completed)
      << ::testing::PrintToString(view.events);

  const std::string group = programs + "\\Grp";
  for (const std::string& folder : {group, desktop}) {
    ExpectShellLink(folder + "\\Tool.lnk", dest + "\\bin\\tool.exe", dest + "\\bin\\",
                    dest + "\\1.ico");
    ExpectShellLink(folder + "\\guide.lnk", dest + "\\doc\\guide.txt", dest + "\\doc\\", "");
    EXPECT_EQ(ReadWholeFile(folder + "\\Home.url"),
              "[InternetShortcut]\r\nURL=https://example.invalid/home\r\nIconIndex=0\r\n"
              "IconFile=" +
                  dest + "\\2.ico\r\n");
    EXPECT_EQ(ReadWholeFile(folder + "\\.url"),
              "[InternetShortcut]\r\nURL=https://example.invalid/\r\n");
  }
  const std::string uninstall = group + "\\\xD0\xB6\xD4\xD8.lnk";  // GBK 卸载
  ExpectShellLink(uninstall, dest + "\\unInstall.exe", dest + "\\", "");
  EXPECT_EQ(ListDirectory(desktop), Sorted({".url", "guide.lnk", "Home.url", "Tool.lnk"}));
  EXPECT_EQ(ListDirectory(group),
            Sorted({".url", "guide.lnk", "Home.url", "Tool.lnk", "\xD0\xB6\xD4\xD8.lnk"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\1.ico"), kIcon1);
  EXPECT_EQ(ReadWholeFile(dest + "\\2.ico"), kIcon2);
  EXPECT_FALSE(platform::FileExists(dest + "\\3.ico"));

  EXPECT_EQ(
      ReadWholeFile(dest + "\\UninstFile.txt"),
      CrLfLines({dest + "\\unInstall.ini", dest + "\\bin\\tool.exe", dest + "\\doc\\guide.txt",
                 dest + "\\1.ico", group + "\\Tool.lnk", desktop + "\\Tool.lnk", dest + "\\2.ico",
                 group + "\\Home.url", desktop + "\\Home.url", group + "\\guide.lnk",
                 desktop + "\\guide.lnk", group + "\\.url", desktop + "\\.url", uninstall}));
  // The group folder once, after the file directories, without a trailing backslash.
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"),
            CrLfLines({dest + "\\bin\\", dest + "\\doc\\", group}));
}

TEST_F(Shortcuts, GroupFolderIsListedOnceWhetherNewOrNot) {
  const struct {
    const char* name;
    std::string group;
    bool existsBefore;
    std::vector<std::string> dirs;  // after the file directories
    std::string linkFolder;
  } cases[] = {
      {"new group", "Grp", false, {programs + "\\Grp"}, programs + "\\Grp"},
      {"existing group", "Grp", true, {programs + "\\Grp"}, programs + "\\Grp"},
      {"no group", "", false, {}, programs},
  };
  const TestPayload payload(
      Contents({{kShellLink, "\\bin\\tool.exe", "Tool", {}},
                {kInternetShortcut, "https://example.invalid/", "Site", {}}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(dest);
    RemoveTree(programs);
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
    if (c.existsBefore) {
      ASSERT_TRUE(CreateDirectoryA((programs + "\\" + c.group).c_str(), nullptr));
    }

    ASSERT_EQ(Install(payload, Request(common::kEnglish, true, false, c.group)).Outcome,
              InstallOutcome::Completed);

    std::vector<std::string> dirs = {dest + "\\bin\\", dest + "\\doc\\"};
    dirs.insert(dirs.end(), c.dirs.begin(), c.dirs.end());
    EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"), CrLfLines(dirs));
    EXPECT_EQ(ListDirectory(c.linkFolder), Sorted({"Remove.lnk", "Site.url", "Tool.lnk"}));
    ExpectShellLink(c.linkFolder + "\\Remove.lnk", dest + "\\unInstall.exe", dest + "\\", "");
  }
}

// The group folder is made with one directory creation inside the programs menu. A group that is
// no single folder name (which setupkit never builds) is refused before anything is written, so
// that no installation is left half-way without its manifests; unused, it does no harm. A second
// byte 0x5C inside a GBK character is no separator.
TEST_F(Shortcuts, GroupThatIsNoSingleFolderNameIsRefusedBeforeAnythingIsWritten) {
  const std::string gbkGroup = "\x81\x5C";  // GBK 乗, whose second byte is a backslash
  const struct {
    const char* name;
    std::string group;
    bool startMenu;
    bool refused;
  } cases[] = {
      {"two folders", "A\\B", true, true},
      {"two folders with a slash", "A/B", true, true},
      {"the folder above", "..", true, true},
      {"a drive", "C:", true, true},
      {"two folders, start menu not chosen", "A\\B", false, false},
      {"GBK name ending in 0x5C", gbkGroup, true, false},
  };
  const TestPayload payload(Contents({{kShellLink, "\\bin\\tool.exe", "Tool", {}}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(dest);
    RemoveTree(programs);
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
    view = RecordingView();

    const setup::InstallResult result =
        Install(payload, Request(common::kEnglish, c.startMenu, false, c.group));
    const InstallOutcome outcome = result.Outcome;

    if (c.refused) {
      EXPECT_EQ(outcome, InstallOutcome::Failed);
      // The group comes from the configuration record, which the builder never writes so.
      EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
      ASSERT_EQ(view.errorMessages.size(), 1u) << ::testing::PrintToString(view.events);
      EXPECT_NE(view.errorMessages[0].find("group \"" + c.group + "\""), std::string::npos)
          << view.errorMessages[0];
      EXPECT_FALSE(platform::DirectoryExists(dest));
      EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
      EXPECT_EQ(ListDirectory(temp.path()), Sorted({"Desktop", "Programs"}));
    } else {
      EXPECT_EQ(outcome, InstallOutcome::Completed) << ::testing::PrintToString(view.events);
      const std::string folder = c.startMenu ? programs + "\\" + c.group : programs;
      EXPECT_EQ(ListDirectory(folder),
                c.startMenu ? Sorted({"Remove.lnk", "Tool.lnk"}) : std::vector<std::string>{});
    }
  }
}

// A shortcut name is one file name inside its folder: the package reader refuses one that
// would leave it, and the run stops there. A second byte 0x5C inside a GBK character is no
// separator.
TEST_F(Shortcuts, ShortcutNameThatLeavesItsFolderIsRefused) {
  const struct {
    const char* name;
    std::string linkName;
    bool refused;
  } cases[] = {
      {"up and out", "..\\..\\Escaped", true},
      {"into a folder", "Grp\\Inner", true},
      {"GBK name ending in 0x5C", "\x81\x5C", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(dest);
    RemoveTree(programs);
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
    view = RecordingView();
    const TestPayload payload(Contents({{kShellLink, "\\bin\\tool.exe", c.linkName, {}}}));

    const setup::InstallResult result =
        Install(payload, Request(common::kEnglish, true, false, "Grp"));
    const InstallOutcome outcome = result.Outcome;

    if (c.refused) {
      EXPECT_EQ(outcome, InstallOutcome::Failed);
      EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
      ASSERT_EQ(view.errorMessages.size(), 1u) << ::testing::PrintToString(view.events);
      EXPECT_NE(view.errorMessages[0].find("the name of shortcut record 1"), std::string::npos)
          << view.errorMessages[0];
      // Refused before the first write: not even the destination is made.
      EXPECT_EQ(ListDirectory(temp.path()), Sorted({"Desktop", "Programs"}));
      EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
    } else {
      EXPECT_EQ(outcome, InstallOutcome::Completed) << ::testing::PrintToString(view.events);
      ExpectShellLink(programs + "\\Grp\\" + c.linkName + ".lnk", dest + "\\bin\\tool.exe",
                      dest + "\\bin\\", "");
    }
  }
}

// Only the desktop box: icons and desktop shortcuts; nothing in the start menu. The first record
// has no icon, so the only icon file is numbered 2.
TEST_F(Shortcuts, DesktopOnly) {
  const TestPayload payload(Contents({{kShellLink, "\\doc\\guide.txt", "Guide", {}},
                                      {kShellLink, "\\bin\\tool.exe", "Tool", AsBytes(kIcon2)}}));
  ASSERT_EQ(Install(payload, Request(common::kEnglish, false, true, "Grp")).Outcome,
            InstallOutcome::Completed);
  EXPECT_EQ(ListDirectory(desktop), Sorted({"Guide.lnk", "Tool.lnk"}));
  ExpectShellLink(desktop + "\\Tool.lnk", dest + "\\bin\\tool.exe", dest + "\\bin\\",
                  dest + "\\2.ico");
  EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
  EXPECT_EQ(ReadWholeFile(dest + "\\2.ico"), kIcon2);
  EXPECT_FALSE(platform::FileExists(dest + "\\1.ico"));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"),
            CrLfLines({dest + "\\bin\\", dest + "\\doc\\"}));
}

// Neither box: the section is passed over whole, and the components behind it still register.
TEST_F(Shortcuts, NeitherBoxMakesNothingButReadsOn) {
  PackageContents contents =
      Contents({{kShellLink, "\\bin\\tool.exe", "Tool", AsBytes(kIcon1)},
                {kInternetShortcut, "https://x.invalid/", "X", AsBytes(kIcon2)}});
  contents.Components = {"\\bin\\tool.exe"};
  const TestPayload payload(contents);
  ASSERT_EQ(Install(payload, Request(common::kEnglish, false, false, "Grp")).Outcome,
            InstallOutcome::Completed);
  EXPECT_EQ(ListDirectory(desktop), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(dest), Sorted({"bin", "dll.txt", "doc", "unInstall.exe", "unInstall.ini",
                                         "UninstDir.txt", "UninstFile.txt"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\dll.txt"), CrLfLines({dest + "\\bin\\tool.exe"}));
}

// A shell link whose save fails is not listed, though its group folder is. Language index 3
// makes no uninstall shortcut, which would list the group folder too.
TEST_F(Shortcuts, FailedSaveListsTheGroupFolderButNoLink) {
  const TestPayload payload(Contents({{kShellLink, "\\bin\\tool.exe", "bad<name", {}}}));
  const setup::InstallResult result = Install(payload, Request(3, true, false, "Grp"));
  ASSERT_EQ(result.Outcome, InstallOutcome::Completed);
  EXPECT_EQ(result.Failure, FailureKind::None) << "a shortcut not made is no failure";
  const std::string group = programs + "\\Grp";
  EXPECT_EQ(ListDirectory(group), std::vector<std::string>{});
  EXPECT_EQ(
      ReadWholeFile(dest + "\\UninstFile.txt"),
      CrLfLines({dest + "\\unInstall.ini", dest + "\\bin\\tool.exe", dest + "\\doc\\guide.txt"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"),
            CrLfLines({dest + "\\bin\\", dest + "\\doc\\", group}));
}

// The system refusing a shortcut's file or folder stops the run with the error box: the files
// stay, and no manifest is written.
TEST_F(Shortcuts, SystemRefusingAShortcutStopsTheRun) {
  const std::string noPrograms = temp / "NoPrograms";
  const std::string noDesktop = temp / "NoDesktop";
  const struct {
    const char* name;
    common::ShortcutRecord record;
    bool startMenu;
    bool desktopLinks;
    std::string reason;  // in the error's message
  } cases[] = {
      {"group folder in a missing programs menu",
       {kShellLink, "\\bin\\tool.exe", "Tool", {}},
       true,
       false,
       "cannot create the directory " + noPrograms + "\\Grp"},
      {"Internet shortcut on a missing desktop",
       {kInternetShortcut, "https://example.invalid/", "Site", {}},
       false,
       true,
       "cannot write the key URL of " + noDesktop + "\\Site.url"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(dest);
    view = RecordingView();
    const TestPayload payload(Contents({c.record}));
    setup::InstallSources sources = payload.Sources(temp.path());
    sources.Folders = [&](int folderId) -> std::optional<std::string> {
      return folderId == platform::kProgramsFolder ? noPrograms : noDesktop;
    };

    const setup::InstallResult result = setup::RunInstallation(
        Request(common::kEnglish, c.startMenu, c.desktopLinks, "Grp"), sources, view);

    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, FailureKind::ShortcutError);
    ASSERT_EQ(view.errorMessages.size(), 1u) << ::testing::PrintToString(view.events);
    EXPECT_NE(view.errorMessages[0].find(c.reason), std::string::npos) << view.errorMessages[0];
    // What was written stays, with the manifests that let the uninstaller remove it.
    EXPECT_EQ(ListDirectory(dest), Sorted({"bin", "doc", "unInstall.exe", "unInstall.ini",
                                           "UninstDir.txt", "UninstFile.txt"}));
    EXPECT_FALSE(platform::DirectoryExists(noPrograms));
    EXPECT_FALSE(platform::DirectoryExists(noDesktop));
  }
}

// A special folder the system cannot give makes no shortcut there, and no error.
TEST_F(Shortcuts, MissingSpecialFolderMakesNoShortcut) {
  const TestPayload payload(Contents({{kShellLink, "\\bin\\tool.exe", "Tool", {}}}));
  setup::InstallSources sources = payload.Sources(temp.path());
  sources.Folders = [](int) -> std::optional<std::string> { return std::nullopt; };
  ASSERT_EQ(
      setup::RunInstallation(Request(common::kEnglish, true, true, "Grp"), sources, view).Outcome,
      InstallOutcome::Completed)
      << ::testing::PrintToString(view.events);
  EXPECT_EQ(
      ReadWholeFile(dest + "\\UninstFile.txt"),
      CrLfLines({dest + "\\unInstall.ini", dest + "\\bin\\tool.exe", dest + "\\doc\\guide.txt"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"),
            CrLfLines({dest + "\\bin\\", dest + "\\doc\\"}));
}

// The profile writer replaces the shortcut's keys and keeps whatever else the file held.
TEST_F(Shortcuts, InternetShortcutOverAnExistingFileKeepsItsOtherKeys) {
  WriteFileForTest(desktop + "\\Site.url",
                   "[InternetShortcut]\r\nURL=https://old.invalid/\r\nHotKey=0\r\n");
  const TestPayload payload(
      Contents({{kInternetShortcut, "https://example.invalid/", "Site", AsBytes(kIcon1)}}));
  ASSERT_EQ(Install(payload, Request(common::kEnglish, false, true)).Outcome,
            InstallOutcome::Completed);
  EXPECT_EQ(ReadWholeFile(desktop + "\\Site.url"),
            "[InternetShortcut]\r\nURL=https://example.invalid/\r\nHotKey=0\r\nIconIndex=0\r\n"
            "IconFile=" +
                dest + "\\1.ico\r\n");
}

TEST_F(Shortcuts, UninstallShortcutNameByLanguage) {
  const struct {
    int language;
    std::vector<std::string> names;
  } cases[] = {
      {common::kEnglish, {"Remove.lnk"}},
      {common::kSimplifiedChinese, {"\xD0\xB6\xD4\xD8.lnk"}},
      {3, {}},  // another language index: no uninstall shortcut
  };
  const TestPayload payload(Contents({}));
  for (const auto& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language));
    RemoveTree(dest);
    RemoveTree(programs);
    ASSERT_TRUE(CreateDirectoryA(programs.c_str(), nullptr));
    ASSERT_EQ(Install(payload, Request(c.language, true, false, "")).Outcome,
              InstallOutcome::Completed);
    EXPECT_EQ(ListDirectory(programs), c.names);
  }
}

}  // namespace
}  // namespace test_support
