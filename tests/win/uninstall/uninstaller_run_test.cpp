// The uninstaller's whole run on installations made by the engine: the exit code of each way it
// ends, its log, and the silent run with the real clean-up script.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/run/exit_codes.h"
#include "common/run/run_log_lines.h"
#include "common/texts/localized_texts.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/registry.h"
#include "tests/win/engine/engine_fixture.h"
#include "tests/win/uninstall/recording_removal_view.h"
#include "uninstall/silent_uninstaller_steps.h"
#include "uninstall/uninstaller_run.h"

namespace test_support {
namespace {

using common::ExitCode;

// Runs uninstall::RunUninstaller against real files, shortcuts and registry keys, then compares
// the disk, the installed-apps entry, the recorded steps and the log with what each ending should
// leave. The fixture supplies a target whose folders and entry id belong to the running test, and
// clears that entry before and after. Ending drives one test body from a table: install, arrange
// the obstacle, run, compare. The separate tests cover hand-written manifests, where each line
// meets a different fate, and silent runs, whose real script finishes its work after the run has
// returned.
class UninstallerRunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RemoveEntry();
  }
  void TearDown() override { RemoveEntry(); }
  // The subkey goes first, because a key that still has one cannot be deleted. Results are dropped
  // since usually one or both keys do not exist.
  void RemoveEntry() const {
    (void)platform::DeleteUninstallEntry(entryId + "\\Locked");
    (void)platform::DeleteUninstallEntry(entryId);
  }
  // An entry of the running test's own: tests of the program run at the same time.
  static std::string EntryIdOfTheTest() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test's name contains a slash: "ExitCodeStepsAndLog/Removed" gives the id
    // "SetupkitUninstallTest.ExitCodeStepsAndLog.Removed".
    std::ranges::replace(name, '/', '.');
    return "SetupkitUninstallTest." + name;
  }

  // InstallDir carries a trailing backslash, and the log's first line must show it that way. A
  // manifest line that leads outside the three roots is passed over, not deleted.
  uninstall::UninstallTarget Target() const {
    return {.Folders = {.InstallDir = dest + "\\",
                        .AllowedRoots = {{dest + "\\", common::RemovalRootKind::InstallDir},
                                         {desktop, common::RemovalRootKind::Desktop},
                                         {programs, common::RemovalRootKind::Programs}}},
            .RegistrationId = entryId};
  }
  // A small product with a desktop shortcut, installed by the engine, and its installed-apps
  // entry naming its directory.
  void InstallProduct() {
    const TestPayload payload(common::PackageContents{
        .LaunchPath = "\\bin\\tool.exe",
        .ProductTitle = "Tool",
        .Files = {{"\\bin\\tool.exe", AsBytes("tool")}, {"\\readme.txt", AsBytes("readme")}},
        .Shortcuts = {{common::kShellLink, "\\bin\\tool.exe", "Tool", {}}}});
    ASSERT_EQ(Install(payload, Request(0, false, true)).Outcome, setup::InstallOutcome::Completed);
    // The location is written without the trailing backslash that Target() adds. The successful
    // cases expect the entry to go, so both spellings must count as the same directory.
    platform::WriteUninstallEntry(
        entryId, {{"DisplayName", L"Tool"}, {"InstallLocation", platform::AnsiToWide(dest)}});
  }
  bool Exists(const std::string& path) const {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // Looks for the DisplayName value, not for the key itself, so a test that relies on this must
  // write that value into its entry.
  bool EntryThere() const {
    return platform::ReadUninstallEntryString(entryId, "DisplayName").has_value();
  }

  const std::string entryId = EntryIdOfTheTest();
  RecordingRemovalView steps;
  RecordingLog log;
};

// What a case readies before the run.
struct Arranged {
  // References into the running fixture, which the table's lambdas cannot reach by themselves.
  // They are for use during the arrange call.
  RecordingRemovalView& steps;
  const std::string& dest;
  const std::string& entryId;
};

struct EndingCase {
  const char* name;
  // Called after the product is installed and before the run, so it can spoil files or the entry
  // that the installation made.
  std::function<void(const Arranged&)> arrange;
  ExitCode code;
  // Kept apart from the exit code because a failed run may already have deleted the files, as
  // EntryNotDeleted does.
  bool filesRemoved;
  std::vector<std::string> events;  // the recorded steps, but for the removal's progress
  // The error box's text for the test's entry, the same in the log; none when empty.
  std::function<std::string(const std::string& entryId)> error;
};

// GoogleTest finds this overload by name and prints the case's name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

// Every way the run ends, its exit code, what it removed and what it showed: the run in every
// mode, as the window and silent steps differ only in what they show.
class Ending : public UninstallerRunTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Ending, ExitCodeStepsAndLog) {
  const EndingCase& c = GetParam();
  InstallProduct();
  c.arrange({steps, dest, entryId});
  // Cases that expect no error box leave the function empty, and calling an empty std::function
  // would throw.
  const std::string error = c.error ? c.error(entryId) : "";

  const ExitCode code = uninstall::RunUninstaller(Target(), steps, log);

  EXPECT_EQ(code, c.code);
  EXPECT_EQ(Exists(dest + "\\bin\\tool.exe"), !c.filesRemoved);
  EXPECT_EQ(Exists(desktop + "\\Tool.lnk"), !c.filesRemoved);
  std::vector<std::string> shown;
  // Repaint and position events follow the progress of the removal, so they are left out of the
  // comparison. The order of the remaining steps still counts.
  for (const auto& event : steps.events)
    if (!event.starts_with("repaint") && !event.starts_with("position"))
      shown.push_back(event);
  std::vector<std::string> expected = c.events;
  // The error box has to be the last step shown, after the progress window has closed.
  if (!error.empty())
    expected.push_back("error box: " + error);
  EXPECT_EQ(shown, expected);
  // Writing the script is not starting it: EntryNotDeleted records "script written" and must still
  // end without a start.
  EXPECT_EQ(steps.scriptStarted, c.code == ExitCode::Success);
  EXPECT_EQ(EntryThere(), c.code != ExitCode::Success);
  // Stops here on an empty log, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.front(), "installation directory: " + dest + "\\");
  EXPECT_EQ(log.lines.back(), common::ExitCodeLine(c.code));
  if (!error.empty()) {
    EXPECT_TRUE(log.Has("error: " + error)) << ::testing::PrintToString(log.lines);
  }
  if (c.code == ExitCode::NotInstalled) {
    // The box's text is the one of the system's table, in the log too.
    const std::string text(
        *common::LocalizedText(common::TextId::ManifestsMissing, common::kSimplifiedChinese));
    EXPECT_EQ(steps.missingText, text);
    EXPECT_TRUE(log.Has("error: " + text)) << ::testing::PrintToString(log.lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Uninstaller, Ending,
    ::testing::Values(
        EndingCase{"Removed",
                   [](const Arranged&) {},
                   ExitCode::Success,
                   true,
                   {"confirmed", "progress window 5", "script written", "progress window closed",
                    "finished window"}},
        EndingCase{"Declined",
                   [](const Arranged& run) { run.steps.confirms = false; },
                   ExitCode::Cancelled,
                   false,
                   {"declined"}},
        EndingCase{"ManifestMissing",
                   [](const Arranged& run) {
                     // Removes one of the two manifests and leaves UninstFile.txt in place: a
                     // single missing one must end the run after the confirmation, before the
                     // progress window opens and with the files untouched.
                     ASSERT_TRUE(DeleteFileA((run.dest + "\\UninstDir.txt").c_str()));
                   },
                   ExitCode::NotInstalled,
                   false,
                   {"confirmed", "manifests missing"}},
        EndingCase{"ScriptNotWritten",
                   [](const Arranged& run) { run.steps.scriptCannotBeWritten = true; },
                   ExitCode::Failed,
                   false,
                   {"confirmed", "progress window 5", "progress window closed"},
                   [](const std::string&) {
                     return std::string(platform::SystemError("cannot write the script", 5).what());
                   }},
        // A key with a subkey cannot be deleted by the uninstaller: the error comes once the
        // files are gone, before the finished window and the script's start.
        EndingCase{"EntryNotDeleted",
                   [](const Arranged& run) {
                     // An empty value list still creates the key. The name has to match the one
                     // RemoveEntry() deletes, or the entry would outlive the test.
                     platform::WriteUninstallEntry(run.entryId + "\\Locked", {});
                   },
                   ExitCode::Failed,
                   true,
                   {"confirmed", "progress window 5", "script written", "progress window closed"},
                   [](const std::string& entryId) {
                     return std::string(
                         platform::SystemError("cannot delete the registry key HKLM\\" +
                                                   platform::UninstallEntryPath(entryId),
                                               ERROR_ACCESS_DENIED)
                             .what());
                   }}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

constexpr char kOutside[] =
    ": not inside the installation directory or the shortcut folders, or reached through a link";

// The manifests are written by hand, without the engine, so that each line meets another outcome:
// deleted, in use, absent, outside the roots, or a directory that is not empty.
TEST_F(UninstallerRunTest, LogSaysWhatBecameOfEachLineAndTheEntry) {
  ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
  for (const char* dir : {"\\empty", "\\full"})
    ASSERT_TRUE(CreateDirectoryA((dest + dir).c_str(), nullptr)) << dir;
  const std::string elsewhere = temp / "elsewhere.txt";
  WriteFileForTest(elsewhere, "e");
  // No manifest names this file, so it stays and keeps its directory from being removed (error
  // 145).
  WriteFileForTest(dest + "\\full\\keep.txt", "k");
  WriteFileForTest(dest + "\\gone.txt", "g");
  WriteFileForTest(dest + "\\locked.txt", "l");
  WriteFileForTest(dest + "\\UninstFile.txt", CrLfLines({dest + "\\gone.txt", dest + "\\locked.txt",
                                                         dest + "\\never.txt", elsewhere}));
  WriteFileForTest(dest + "\\UninstDir.txt", CrLfLines({dest + "\\empty\\", dest + "\\full\\",
                                                        dest + "\\never\\", temp.path() + "\\"}));
  // Open without leave to delete, as a running program holds its file.
  platform::FileHandle locked(CreateFileA((dest + "\\locked.txt").c_str(), GENERIC_READ,
                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(locked.valid());
  // The entry points to another directory than the target's, so it must survive a run that
  // otherwise succeeds.
  platform::WriteUninstallEntry(
      entryId, {{"DisplayName", L"Tool"}, {"InstallLocation", L"D:\\Other\\Tool\\"}});

  const ExitCode code = uninstall::RunUninstaller(Target(), steps, log);
  ASSERT_TRUE(locked.Close());

  // Kept, passed over and left items are logged but do not turn the run into a failure.
  EXPECT_EQ(code, ExitCode::Success);
  const std::string key = "HKLM\\" + platform::UninstallEntryPath(entryId);
  // Comparing the whole log fixes the order too: the script is written before the first deletion,
  // files go before directories, each manifest is deleted after its own lines, and the script
  // starts only once the registry key has been dealt with.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "installation directory: " + dest + "\\",
                           "wrote clean-up script C:\\temp\\unInstall-1\\script.bat",
                           "deleted file " + dest + "\\gone.txt",
                           "kept file " + dest + "\\locked.txt: " +
                               platform::SystemMessage(ERROR_SHARING_VIOLATION) + " (error 32)",
                           "passed over file " + dest + "\\never.txt: no such file",
                           "passed over file " + elsewhere + kOutside,
                           "deleted file " + dest + "\\UninstFile.txt",
                           "removed directory " + dest + "\\empty\\",
                           "left directory " + dest + "\\full\\: " +
                               platform::SystemMessage(ERROR_DIR_NOT_EMPTY) + " (error 145)",
                           "passed over directory " + dest + "\\never\\: no such directory",
                           "passed over directory " + temp.path() + "\\" + kOutside,
                           "deleted file " + dest + "\\UninstDir.txt",
                           "left registry key " + key +
                               ": its InstallLocation D:\\Other\\Tool\\ is another installation",
                           "started clean-up script",
                           "exit code 0: success",
                       }));
  EXPECT_TRUE(EntryThere());
  EXPECT_TRUE(Exists(dest + "\\locked.txt"));
  EXPECT_TRUE(Exists(elsewhere));
}

// A silent run: no confirmation and no window, the removal and the entry's deletion as in a window
// run, and the real clean-up script written and started: it removes the uninstaller and the
// installation directory, then its own folder.
TEST_F(UninstallerRunTest, SilentRunRemovesTheInstallationAndStartsTheScript) {
  InstallProduct();
  const uninstall::UninstallTarget target = Target();
  uninstall::SilentUninstallerSteps silent(target.Folders);

  EXPECT_EQ(uninstall::RunUninstaller(target, silent, log), ExitCode::Success);

  // Checked without waiting, because the run itself deletes these files and the entry before it
  // returns.
  EXPECT_FALSE(Exists(dest + "\\bin\\tool.exe"));
  EXPECT_FALSE(Exists(dest + "\\readme.txt"));
  EXPECT_FALSE(Exists(desktop + "\\Tool.lnk"));
  EXPECT_FALSE(EntryThere());
  std::string script;
  // The log is where the test learns the script's path: the text after the prefix is kept.
  for (const auto& line : log.lines)
    if (line.starts_with("wrote clean-up script "))
      script = line.substr(std::string_view("wrote clean-up script ").size());
  ASSERT_FALSE(script.empty()) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Has("started clean-up script"));
  // The script works in a process of its own after the run has returned, so the test polls for up
  // to 600 × 100 ms, one minute, and stops as soon as the directory is gone.
  for (int i = 0; i < 600 && Exists(dest); ++i)
    Sleep(100);
  EXPECT_FALSE(Exists(dest)) << "the script did not remove the installation directory";
  const std::string scriptFolder = script.substr(0, script.rfind('\\'));
  // A shorter wait of about ten seconds is enough here, as the script removes its own folder last.
  for (int i = 0; i < 100 && Exists(scriptFolder); ++i)
    Sleep(100);
  EXPECT_FALSE(Exists(scriptFolder)) << "the script's folder is left: " << scriptFolder;
}

TEST_F(UninstallerRunTest, SilentRunWithoutManifestsRemovesNothing) {
  InstallProduct();
  // The file manifest is the missing one this time, while the ManifestMissing case deletes the
  // directory manifest. Either absence must give NotInstalled.
  ASSERT_TRUE(DeleteFileA((dest + "\\UninstFile.txt").c_str()));
  const uninstall::UninstallTarget target = Target();
  uninstall::SilentUninstallerSteps silent(target.Folders);

  EXPECT_EQ(uninstall::RunUninstaller(target, silent, log), ExitCode::NotInstalled);
  EXPECT_TRUE(Exists(dest + "\\bin\\tool.exe"));
  EXPECT_TRUE(EntryThere());
  EXPECT_EQ(log.lines.back(), "exit code 1605: no installation beside the uninstaller");
}

}  // namespace
}  // namespace test_support
