// An installer that registers its product, run over an installed version of it: the installed
// version is found by its installed-apps entry, removed by its own uninstaller, and the new one
// installed in its place; an entry that names anything but that folder's uninstaller is not run.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/format/extra_record.h"
#include "common/texts/install_messages.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "setup/engine/exit_code.h"
#include "setup/engine/installed_version.h"
#include "tests/win/engine/engine_fixture.h"
#include "tests/win/support/recording_log.h"

namespace test_support {
namespace {

using setup::FailureKind;
using setup::InstallOutcome;

// Installs version 2 over a version 1 that SetUp lays out on disk and describes in entry.
// Sources() ties the engine's callbacks to the fixture: ReadEntry answers from entry,
// RunUninstaller notes its command in runs and acts as behaviour says, and WriteEntry notes the
// new version in written. A test changes entry, behaviour or the view's answer, calls Run, and
// then compares the result with those records and with the folder. An empty runs means the old
// version was never asked to remove itself.
const common::AppRegistration kRegistration{.Id = "com.example.Updated",
                                            .Name = "Updated Tool",
                                            .Version = "2.0",
                                            .Publisher = "Example Ltd"};

// How the stand-in uninstaller ends.
struct UninstallerBehaviour {
  // Returned after the files have been dealt with, so a code of 0 can be combined with a folder
  // that is still full.
  unsigned long ExitCode = 0;
  bool RemovesFolder = true;   // deletes the installed files and the folder before it returns
  // Needs RemovesFolder set to false: otherwise the folder is already gone when its contents are
  // listed, and the listing throws.
  bool LeavesItEmpty = false;  // deletes the installed files, not the folder
  // Throws before anything is deleted, so RemovesFolder has no effect with it, even at its default
  // of true.
  bool FailsToStart = false;
};

class UpdateRun : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallVersionOne();
  }

  // Version 1 in its folder, and its entry.
  void InstallVersionOne() {
    // Lets a test call this again after a run has replaced the folder. Removing a missing folder
    // is no error, but creating one that exists would be.
    std::filesystem::remove_all(installed);
    ASSERT_TRUE(CreateDirectoryA(installed.c_str(), nullptr));
    // This file exists only in version 1, so its absence later shows a true removal, while
    // both.txt shows by its text which version wrote it last.
    WriteFileForTest(installed + "\\old-only.txt", "version 1");
    WriteFileForTest(installed + "\\both.txt", "version 1");
    WriteFileForTest(installed + "\\unInstall.exe", "MZ version 1 uninstaller");
    SetEntry(installed, L"\"" + platform::AnsiToWide(installed) + L"\\unInstall.exe\" /S");
  }

  // Replaces the whole entry, so no value from an earlier call survives.
  void SetEntry(const std::string& location, const std::wstring& quiet) {
    entry = {{"InstallLocation", platform::AnsiToWide(location)},
             {"QuietUninstallString", quiet},
             {"DisplayVersion", L"1.0"}};
  }

  // The callbacks capture the fixture, not copies of its state, so a later change to entry or
  // behaviour still takes effect. The returned sources must not outlive the fixture.
  setup::InstallSources Sources() {
    setup::InstallSources sources = payload.Sources(temp.path());
    sources.ReadEntry = [this](const std::string& id,
                               const std::string& name) -> std::optional<std::wstring> {
      const auto found = entry.find(name);
      // Any other product id, or a value name the entry lacks, reads as absent, as an entry
      // without that value would.
      if (id != kRegistration.Id || found == entry.end())
        return std::nullopt;
      return found->second;
    };
    sources.RunUninstaller = [this](const std::string& path, std::string commandLine,
                                    const std::function<void()>&) -> unsigned long {
      // Recorded before the failure to start, so runs counts attempts as well as completed
      // removals.
      runs.push_back(path + " | " + commandLine);
      if (behaviour.FailsToStart)
        throw platform::SystemError("cannot start " + path, ERROR_FILE_NOT_FOUND);
      if (behaviour.RemovesFolder)
        std::filesystem::remove_all(installed);
      if (behaviour.LeavesItEmpty) {
        for (const auto& file : std::filesystem::directory_iterator(installed))
          std::filesystem::remove_all(file.path());
      }
      return behaviour.ExitCode;
    };
    sources.WriteEntry = [this](const std::string& id,
                                const std::vector<platform::RegistryValue>& values) {
      // Keeps only the version, under the product id; a test takes an empty written to mean that
      // no new entry was stored.
      for (const auto& value : values) {
        if (value.Name == "DisplayVersion")
          written[id] = std::get<std::wstring>(value.Data);
      }
    };
    // Limits how long the engine waits for the folder to disappear after the uninstaller returns.
    // Only a removal that leaves the folder behind has to sit it out.
    sources.RemovalWait = std::chrono::milliseconds(300);
    return sources;
  }

  // Setting the registration is what makes the engine look for an installed version; without it
  // the folder is treated like any other.
  setup::InstallRequest UpdateRequest(const std::string& destination, int language) const {
    return {.DestinationText = destination,
            .Language = language,
            .Registration = kRegistration,
            .CheckFreeSpace = true};
  }

  setup::InstallResult Run(const setup::InstallRequest& request) {
    return setup::RunInstallation(request, Sources(), view, log);
  }

  const std::string installed = temp / "Tool";
  // Must stay declared after installed, because members are initialised in declaration order and
  // this one is built from it.
  const std::string uninstaller = installed + "\\unInstall.exe";
  const TestPayload payload{common::PackageContents{
      .ProductTitle = "T", .Files = {{"\\both.txt", AsBytes("version 2")}}}};
  std::map<std::string, std::wstring> entry;
  UninstallerBehaviour behaviour;
  std::vector<std::string> runs;
  std::map<std::string, std::wstring> written;
  RecordingLog log;
};

TEST_F(UpdateRun, ReplacesTheInstalledVersionInItsFolderAfterAskingInEachLanguage) {
  for (const int language :
       {common::kEnglish, common::kSimplifiedChinese, common::kTraditionalChinese}) {
    SCOPED_TRACE(language);
    // SetUp has prepared the first pass; each later one needs version 1 back, because the pass
    // before replaced it.
    if (language != common::kEnglish)
      InstallVersionOne();
    view.events.clear();
    runs.clear();

    const setup::InstallResult result = Run(UpdateRequest(installed, language));

    ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(view.events);
    // One run only, with the program's path given apart and again in quotes at the start of the
    // command line, followed by /S.
    EXPECT_EQ(runs, std::vector<std::string>{uninstaller + " | \"" + uninstaller + "\" /S"});
    ASSERT_FALSE(view.events.empty());
    // The question must come before every other event, and its "1.0" is the DisplayVersion from
    // the entry, not a value read from the files.
    EXPECT_EQ(view.events.front(),
              "replace? " + *common::ReplaceVersionMessage(language, "1.0", installed));
    EXPECT_FALSE(platform::FileExists(installed + "\\old-only.txt"));
    EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 2");
    // Version 1 had an uninstaller with other bytes, so this shows that the new one took its
    // place.
    EXPECT_EQ(ReadWholeFile(installed + "\\unInstall.exe"), kUninstallerBytes);
    EXPECT_EQ(written[kRegistration.Id], L"2.0");
  }
}

TEST_F(UpdateRun, AnotherChosenFolderGetsTheNewVersionAndTheOldOneIsRemoved) {
  const setup::InstallResult result = Run(UpdateRequest(dest, common::kEnglish));

  ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(runs.size(), 1u);
  // The old folder goes even though the new version is installed elsewhere, so one product id
  // never leaves two installed copies here.
  EXPECT_FALSE(platform::DirectoryExists(installed));
  EXPECT_EQ(ReadWholeFile(dest + "\\both.txt"), "version 2");
}

// The chosen folder has to be checked before the uninstaller runs; in the other order a refusal
// would leave the user with neither version.
TEST_F(UpdateRun, AnotherFolderThatIsNotEmptyIsRefusedBeforeAnythingIsRemoved) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  WriteFileForTest(dest + "\\someone-else.txt", "x");

  const setup::InstallResult result = Run(UpdateRequest(dest, common::kEnglish));

  EXPECT_EQ(result.Outcome, InstallOutcome::Rejected);
  EXPECT_EQ(result.Refusal, setup::DestinationRefusal::NotEmpty);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(platform::FileExists(installed + "\\old-only.txt"));
}

TEST_F(UpdateRun, DecliningKeepsTheInstalledVersionAndEndsAsCancelled) {
  view.replaceAnswer = false;

  const setup::InstallResult result = Run(UpdateRequest(installed, common::kEnglish));

  EXPECT_EQ(result.Outcome, InstallOutcome::Rejected);
  // The outcome is Rejected, as for a refused folder, so only Failure tells the two apart and
  // leads to 1602.
  EXPECT_EQ(result.Failure, FailureKind::Declined);
  EXPECT_EQ(common::ToInt(setup::ExitCodeOf(result)), 1602);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 1");
  EXPECT_TRUE(written.empty());
}

TEST_F(UpdateRun, AFailedRemovalInstallsNothing) {
  // Covers a nonzero exit code, a code of 0 with the files still there, and a start that throws.
  // The second shows that the exit code alone does not count as a removal.
  const struct {
    const char* name;
    UninstallerBehaviour behaviour;
    const char* logged;
  } cases[] = {
      {"uninstaller fails", {.ExitCode = 1603, .RemovesFolder = false}, "ended with code 1603"},
      {"folder still holds files", {.ExitCode = 0, .RemovesFolder = false}, "is not empty"},
      {"uninstaller cannot start", {.FailsToStart = true}, "cannot start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    behaviour = c.behaviour;
    view.errorMessages.clear();
    log.lines.clear();

    const setup::InstallResult result = Run(UpdateRequest(installed, common::kEnglish));

    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, FailureKind::RemovalFailed);
    EXPECT_EQ(common::ToInt(setup::ExitCodeOf(result)), 1638);
    // Version 1 must be untouched, which also lets the next case start from the same folder
    // without preparing it again.
    EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 1");
    EXPECT_EQ(ReadWholeFile(uninstaller), "MZ version 1 uninstaller");
    // An installation writes this manifest, so its absence shows that none was carried out in the
    // old folder.
    EXPECT_FALSE(platform::FileExists(installed + "\\UninstFile.txt"));
    EXPECT_TRUE(written.empty());
    ASSERT_EQ(view.errorMessages.size(), 1u);
    EXPECT_NE(view.errorMessages[0].find(installed), std::string::npos) << view.errorMessages[0];
    EXPECT_TRUE(log.Has(c.logged)) << ::testing::PrintToString(log.lines);
  }
}

TEST_F(UpdateRun, ADamagedInstallerOrTooLittleRoomLeavesTheInstalledVersion) {
  for (const bool damaged : {true, false}) {
    SCOPED_TRACE(damaged ? "damaged" : "too little room");
    setup::InstallSources sources = Sources();
    // Works on a copy, so that erasing the package resource does not spoil the payload for the
    // second pass.
    TestPayload broken = payload;
    if (damaged)
      broken.resources.erase(common::kPackageResource);
    // Only Resources is exchanged, which keeps the fixture's callbacks. In the other pass 10 bytes
    // would hold the 9 of "version 2" alone, so the expected refusal depends on the check counting
    // more than the file's contents.
    if (damaged)
      sources.Resources = broken.Sources(temp.path()).Resources;
    else
      sources.FreeSpace = [](const std::string&) -> std::optional<std::uint64_t> { return 10; };

    const setup::InstallResult result =
        setup::RunInstallation(UpdateRequest(installed, common::kEnglish), sources, view, log);

    EXPECT_EQ(result.Failure, damaged ? FailureKind::DamagedInstaller : FailureKind::DiskFull);
    // Both checks have to come before the removal, since a run that cannot finish must not cost
    // the user the old version.
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 1");
  }
}

TEST_F(UpdateRun, AFolderLeftEmptyIsUsedOnceTheWaitForItToGoIsOver) {
  // Ends with code 0 and an empty folder, which the engine accepts as a destination after the
  // wait, unlike a folder that still holds files.
  behaviour = {.ExitCode = 0, .RemovesFolder = false, .LeavesItEmpty = true};

  const setup::InstallResult result = Run(UpdateRequest(installed, common::kEnglish));

  ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Has("is left empty")) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 2");
}

TEST_F(UpdateRun, AnEntryWhoseFolderIsGoneIsInstalledOverWithoutRunningAnything) {
  // RemoveDirectoryA deletes only an empty folder, so this list must name every file that
  // InstallVersionOne writes. The entry itself stays, now pointing at nothing.
  for (const char* name : {"old-only.txt", "both.txt", "unInstall.exe"})
    ASSERT_TRUE(DeleteFileA((installed + "\\" + name).c_str()));
  ASSERT_TRUE(RemoveDirectoryA(installed.c_str()));

  const setup::InstallResult result = Run(UpdateRequest(installed, common::kEnglish));

  ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(ReadWholeFile(installed + "\\both.txt"), "version 2");
}

TEST_F(UpdateRun, OnlyTheInstalledFoldersOwnQuietUninstallerIsTrusted) {
  const std::wstring dir = platform::AnsiToWide(installed);
  // In the last three rows the command does match the folder, but the folder itself is not
  // acceptable: it goes through "..", is relative, or is a drive root. The rows before them vary
  // the command instead.
  const struct {
    const char* name;
    std::string location;
    std::optional<std::wstring> quiet;
    bool trusted;
  } cases[] = {
      {"as written by the installer", installed, L"\"" + dir + L"\\unInstall.exe\" /S", true},
      {"letter case aside", installed + "\\", L"\"" + dir + L"\\UNINSTALL.EXE\" /s", true},
      {"another program", installed, L"\"C:\\Windows\\notepad.exe\" /S", false},
      {"another folder's uninstaller", installed, L"\"" + dir + L"\\sub\\unInstall.exe\" /S",
       false},
      {"a command after it", installed, L"\"" + dir + L"\\unInstall.exe\" /S & calc", false},
      {"no quotes", installed, dir + L"\\unInstall.exe /S", false},
      {"without /S", installed, L"\"" + dir + L"\\unInstall.exe\"", false},
      {"no quiet uninstall string", installed, std::nullopt, false},
      {"a folder through ..", installed + "\\..\\Tool",
       L"\"" + dir + L"\\..\\Tool\\unInstall.exe\" /S", false},
      {"a relative folder", "Tool", L"\"Tool\\unInstall.exe\" /S", false},
      {"a drive root", "C:\\", L"\"C:\\unInstall.exe\" /S", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry = {{"InstallLocation", platform::AnsiToWide(c.location)}};
    // Without a value the name is left out of the map, so the lookup finds it absent rather than
    // empty.
    if (c.quiet)
      entry["QuietUninstallString"] = *c.quiet;
    RecordingLog lookupLog;
    // Calls the lookup alone, so no uninstaller runs, and gives it a log of its own so that the
    // fixture's log holds only the full run below.
    const auto found =
        setup::FindInstalledVersion(kRegistration.Id, Sources().ReadEntry, lookupLog);
    ASSERT_EQ(found.has_value(), c.trusted) << ::testing::PrintToString(lookupLog.lines);
    if (found) {
      // Also holds for the row with a trailing backslash and capital letters: the result has the
      // plain folder and the usual spelling of the uninstaller, not the entry's text.
      EXPECT_EQ(found->InstallDir, installed);
      EXPECT_EQ(found->Uninstaller, uninstaller);
      EXPECT_EQ(found->Version, "");  // this entry has no DisplayVersion
    }
  }

  // An untrusted entry leaves its folder refused as any other folder that is not empty.
  SetEntry(installed, L"\"C:\\Windows\\notepad.exe\" /S");
  const setup::InstallResult result = Run(UpdateRequest(installed, common::kEnglish));
  EXPECT_EQ(result.Refusal, setup::DestinationRefusal::NotEmpty);
  // The program named by the entry must not be started, not even to find out what it does.
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(log.Has("not replaced")) << ::testing::PrintToString(log.lines);
}

TEST_F(UpdateRun, WithoutRegistrationTheInstalledFolderIsRefusedAsToday) {
  setup::InstallRequest request = UpdateRequest(installed, common::kEnglish);
  // With no product id there is nothing to look up, although the entry and the folder are both in
  // place.
  request.Registration.reset();

  const setup::InstallResult result = Run(request);

  EXPECT_EQ(result.Refusal, setup::DestinationRefusal::NotEmpty);
  EXPECT_EQ(common::ToInt(setup::ExitCodeOf(result)), 145);
  EXPECT_TRUE(runs.empty());
  // The message page is the only event, so the question about replacing the old version was not
  // asked.
  EXPECT_EQ(view.events,
            std::vector<std::string>{"message page: " + *common::NotEmptyMessage(0, installed)});
}

}  // namespace
}  // namespace test_support
