// What the unattended runs add to an installation: the free-space check before anything is
// written, the installed-apps entry after the manifests, the log of each step, and the exit code
// of each way a run ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format/extra_record.h"
#include "common/format/installer_layout.h"
#include "common/format/uninstall_settings.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "setup/engine/exit_code.h"
#include "tests/win/engine/engine_fixture.h"
#include "tests/win/support/recording_log.h"

namespace test_support {
namespace {

using setup::DestinationRefusal;
using setup::FailureKind;
using setup::InstallOutcome;

// Runs whole installations through RunInstallation and compares the result, the files under dest,
// what the view recorded and the log lines. The request switches the optional parts on, with
// CheckFreeSpace and Registration, while the function members of InstallSources stand between the
// engine and the system, so a test can replace FreeSpace or WriteEntry with a lambda that reports,
// records or throws. One test keeps the payload's own WriteEntry and reads the entry back from the
// registry, so it deletes that entry before and after. The exit code table is checked apart from
// any run.
const common::AppRegistration kRegistration{.Id = "com.example.UnattendedTool",
                                            .Name = "Unattended Tool \xE2\x84\xA2",
                                            .Version = "2.5.1",
                                            .Publisher = "Example Ltd",
                                            .Url = "https://example.invalid/",
                                            .Contact = ""};

class UnattendedRun : public EngineTest {
 protected:
  // Takes the sources from the caller so that a test can replace single callbacks first. The view
  // and the log are the fixture's and are not cleared here, so a test that runs twice finds the
  // lines of both runs unless it clears them.
  setup::InstallResult InstallWith(const setup::InstallRequest& request,
                                   const setup::InstallSources& sources) {
    return setup::RunInstallation(request, sources, view, log);
  }

  RecordingLog log;
};

TEST(ExitCodeOf, EachEndingHasItsCode) {
  // Wraps the result in an optional because ExitCodeOf also accepts the absence of a run, which is
  // the first row of the table.
  const auto result = [](FailureKind kind, DestinationRefusal refusal = DestinationRefusal::None) {
    setup::InstallResult r;
    r.Failure = kind;
    r.Refusal = refusal;
    return std::optional(r);
  };
  // The refusal reason matters only for RefusedDestination, which has three codes: 267, 206 and
  // 145. Four kinds share 1603, and Declined gives the same 1602 as a window closed before any
  // run.
  const struct {
    std::optional<setup::InstallResult> run;
    int code;
  } cases[] = {
      {std::nullopt, 1602},  // the window closed before any run
      {result(FailureKind::None), 0},
      {result(FailureKind::RefusedDestination, DestinationRefusal::Invalid), 267},
      {result(FailureKind::RefusedDestination, DestinationRefusal::TooLong), 206},
      {result(FailureKind::RefusedDestination, DestinationRefusal::NotEmpty), 145},
      {result(FailureKind::DamagedInstaller), 1620},
      {result(FailureKind::DiskFull), 112},
      {result(FailureKind::WriteError), 1603},
      {result(FailureKind::ShortcutError), 1603},
      {result(FailureKind::RegistrationError), 1603},
      {result(FailureKind::OtherError), 1603},
      {result(FailureKind::Declined), 1602},
      {result(FailureKind::RemovalFailed), 1638},
  };
  for (const auto& c : cases)
    EXPECT_EQ(common::ToInt(setup::ExitCodeOf(c.run)), c.code) << c.code;
}

// The file alone is 5000 bytes and the callback reports 4000, so the package cannot fit whatever
// else the check adds to it.
TEST_F(UnattendedRun, TooLittleRoomIsRefusedBeforeAnythingIsWritten) {
  const std::string data(5000, 'x');
  const TestPayload payload(
      common::PackageContents{.ProductTitle = "T", .Files = {{"\\big.bin", AsBytes(data)}}});
  setup::InstallRequest request = Request(common::kEnglish);
  request.CheckFreeSpace = true;
  setup::InstallSources sources = payload.Sources(temp.path());
  std::string asked;
  // Returns an optional to match the callback's type. The folder it is asked about is kept, to
  // show that the check looks at the destination itself even though that folder does not exist
  // yet.
  sources.FreeSpace = [&asked](const std::string& dir) -> std::optional<std::uint64_t> {
    asked = dir;
    return 4000;
  };

  const setup::InstallResult result = InstallWith(request, sources);

  EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.Failure, FailureKind::DiskFull);
  EXPECT_EQ(common::ToInt(setup::ExitCodeOf(result)), 112);
  EXPECT_EQ(asked, dest);
  EXPECT_FALSE(platform::DirectoryExists(dest));
  // The shortage reaches the caller through the result, the exit code and the log; no error
  // message goes to the view.
  EXPECT_TRUE(view.errorMessages.empty());
  EXPECT_TRUE(log.Has("not enough disk space for " + dest)) << ::testing::PrintToString(log.lines);

  // Room for the package and the uninstaller together: the run installs.
  sources.FreeSpace = [](const std::string&) -> std::optional<std::uint64_t> { return 1u << 20; };
  // The same destination works now because the refused run left nothing there; a folder with files
  // in it would be refused as not empty. The new limit is 1 << 20, or 1048576 bytes.
  EXPECT_EQ(InstallWith(request, sources).Outcome, InstallOutcome::Completed);
}

TEST_F(UnattendedRun, RegistrationWritesTheEntryAfterTheManifests) {
  const TestPayload payload(
      common::PackageContents{.LaunchPath = "\\bin\\tool.exe",
                              .ProductTitle = "Tool",
                              .Files = {{"\\bin\\tool.exe", AsBytes(std::string(3000, 'e'))}}});
  setup::InstallRequest request = Request(common::kEnglish);
  request.Registration = kRegistration;
  setup::InstallSources sources = payload.Sources(temp.path());
  std::string id;
  std::vector<platform::RegistryValue> values;
  // Sampled inside the callback, since after the run the manifests would be there whichever was
  // written first.
  bool manifestsThere = false;
  // Replaces the write to the registry, so this test only captures the key and the values the
  // engine would store.
  sources.WriteEntry = [&](const std::string& key,
                           const std::vector<platform::RegistryValue>& written) {
    id = key;
    values = written;
    manifestsThere = platform::FileExists(dest + "\\UninstFile.txt") &&
                     platform::FileExists(dest + "\\UninstDir.txt");
  };

  const setup::InstallResult result = InstallWith(request, sources);

  ASSERT_EQ(result.Outcome, InstallOutcome::Completed) << ::testing::PrintToString(view.events);
  EXPECT_EQ(id, kRegistration.Id);
  EXPECT_TRUE(manifestsThere);
  // A value that is absent gives a text no expectation but the HelpLink one uses. A value stored
  // with another type makes std::get throw, which fails the test too.
  const auto text = [&values](const std::string& name) -> std::wstring {
    for (const auto& value : values) {
      if (value.Name == name)
        return std::get<std::wstring>(value.Data);
    }
    return L"(missing)";
  };
  // The fallback is neither 1 nor at most 5, so a missing number fails the checks below.
  const auto number = [&values](const std::string& name) -> std::uint32_t {
    for (const auto& value : values) {
      if (value.Name == name)
        return std::get<std::uint32_t>(value.Data);
    }
    return 0xFFFFFFFF;
  };
  const std::wstring wideDest(dest.begin(), dest.end());  // the test's path is ASCII
  // The registration holds the name in UTF-8, and its last three bytes, E2 84 A2, must arrive as
  // the single character U+2122.
  EXPECT_EQ(text("DisplayName"), L"Unattended Tool \u2122");
  EXPECT_EQ(text("DisplayVersion"), L"2.5.1");
  EXPECT_EQ(text("Publisher"), L"Example Ltd");
  EXPECT_EQ(text("InstallLocation"), wideDest);
  EXPECT_EQ(text("UninstallString"), L"\"" + wideDest + L"\\unInstall.exe\"");
  // The switch stands outside the quotes; inside them it would be read as part of the program's
  // path.
  EXPECT_EQ(text("QuietUninstallString"), L"\"" + wideDest + L"\\unInstall.exe\" /S");
  EXPECT_EQ(text("DisplayIcon"), wideDest + L"\\bin\\tool.exe");
  EXPECT_EQ(text("URLInfoAbout"), L"https://example.invalid/");
  EXPECT_EQ(text("HelpLink"), L"(missing)") << "no contact, no HelpLink";
  EXPECT_EQ(number("NoModify"), 1u);
  EXPECT_EQ(number("NoRepair"), 1u);
  // 3000 bytes of the file, the stand-in uninstaller, unInstall.ini, the manifests and dll.txt:
  // a few kilobytes, rounded up.
  EXPECT_GE(number("EstimatedSize"), 3u);
  // 3000 bytes alone round up to 3 units of 1024. The upper bound of 5 is 5120 bytes, which leaves
  // 2120 for everything else the run writes.
  EXPECT_LE(number("EstimatedSize"), 5u);

  // The uninstaller learns the key from unInstall.ini; the three classic lines stay first.
  const std::string ini = ReadWholeFile(dest + "\\unInstall.ini");
  EXPECT_EQ(ini,
            "[Language]\r\niLanguage=0\r\ntitle=Tool\r\nregistration=" + kRegistration.Id + "\r\n");
  // Reads the file back with the parser for these settings, so writer and reader must agree on the
  // registration line.
  EXPECT_EQ(common::ReadUninstallSettings(ini).RegistrationId, kRegistration.Id);
}

TEST_F(UnattendedRun, TheEntryReadsBackFromTheRegistry) {
  const TestPayload payload(
      common::PackageContents{.ProductTitle = "Tool", .Files = {{"\\a.txt", AsBytes("a")}}});
  setup::InstallRequest request = Request(common::kEnglish);
  request.Registration = kRegistration;
  // Clears an entry that an interrupted earlier run may have left. The result is ignored because
  // normally there is none.
  platform::DeleteUninstallEntry(kRegistration.Id);

  ASSERT_EQ(InstallWith(request, payload.Sources(temp.path())).Outcome, InstallOutcome::Completed);

  const std::wstring wideDest(dest.begin(), dest.end());
  EXPECT_EQ(platform::ReadUninstallEntryString(kRegistration.Id, "InstallLocation"), wideDest);
  EXPECT_EQ(platform::ReadUninstallEntryString(kRegistration.Id, "DisplayName"),
            L"Unattended Tool \u2122");
  // True shows that there was an entry to delete, and the read after it must then come back empty.
  EXPECT_TRUE(platform::DeleteUninstallEntry(kRegistration.Id));
  EXPECT_FALSE(platform::ReadUninstallEntryString(kRegistration.Id, "DisplayName"));
}

// The request carries no registration, so the callback must not be called even though it is set,
// and the ini must end after its three classic lines.
TEST_F(UnattendedRun, WithoutRegistrationNothingGoesToTheRegistryOrTheIni) {
  const TestPayload payload(
      common::PackageContents{.ProductTitle = "Tool", .Files = {{"\\a.txt", AsBytes("a")}}});
  setup::InstallSources sources = payload.Sources(temp.path());
  bool written = false;
  sources.WriteEntry = [&written](const std::string&, const std::vector<platform::RegistryValue>&) {
    written = true;
  };
  ASSERT_EQ(InstallWith(Request(common::kEnglish), sources).Outcome, InstallOutcome::Completed);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadWholeFile(dest + "\\unInstall.ini"), "[Language]\r\niLanguage=0\r\ntitle=Tool\r\n");
}

TEST_F(UnattendedRun, AFailedRegistrationFailsTheRunAndKeepsTheManifests) {
  const TestPayload payload(
      common::PackageContents{.ProductTitle = "Tool", .Files = {{"\\a.txt", AsBytes("a")}}});
  setup::InstallRequest request = Request(common::kEnglish);
  request.Registration = kRegistration;
  setup::InstallSources sources = payload.Sources(temp.path());
  // Throws at the point where the entry would be written, which comes after the manifests, so all
  // files are already in place when the run fails.
  sources.WriteEntry = [](const std::string&, const std::vector<platform::RegistryValue>&) {
    throw platform::SystemError("cannot create the registry key HKLM\\x", ERROR_ACCESS_DENIED);
  };

  const setup::InstallResult result = InstallWith(request, sources);

  EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.Failure, FailureKind::RegistrationError);
  EXPECT_EQ(common::ToInt(setup::ExitCodeOf(result)), 1603);
  // Unlike the lack of disk space, this failure is also shown through the view, and exactly once.
  ASSERT_EQ(view.errorMessages.size(), 1u);
  EXPECT_NE(view.errorMessages[0].find("registry key"), std::string::npos);
  // The manifest still names the ini and the installed file, so what the failed run left behind
  // stays on record.
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"),
            CrLfLines({dest + "\\unInstall.ini", dest + "\\a.txt"}));
  EXPECT_TRUE(log.Has("error: cannot create the registry key"));
}

TEST_F(UnattendedRun, TheLogHoldsEveryStep) {
  // The payload touches each kind of step: a file at the top, one in a subfolder, a shortcut, and
  // a component that no file supplies, so its registration has to fail.
  const TestPayload payload(common::PackageContents{
      .ProductTitle = "Tool",
      .Files = {{"\\a.txt", AsBytes("abc")}, {"\\sub\\b.txt", AsBytes("de")}},
      .Shortcuts = {{common::kShellLink, "\\a.txt", "A", {}}},
      .Components = {"\\missing.dll"}});
  const setup::InstallResult result =
      InstallWith(Request(common::kEnglish, true, false, "Grp"), payload.Sources(temp.path()));
  // A component that cannot be registered is logged but does not fail the run.
  ASSERT_EQ(result.Outcome, InstallOutcome::Completed);
  // Entries that end in an open bracket stop before the byte count, which for the manifests
  // changes with the length of the test's path.
  for (const std::string& part : {
           "destination as given: " + dest,
           "destination: " + dest + ": accepted",
           "file written: " + dest + "\\unInstall.exe (",
           "file written: " + dest + "\\a.txt (3 bytes)",
           "directory made: " + dest + "\\sub\\",
           "file written: " + dest + "\\sub\\b.txt (2 bytes)",
           "shortcut made (start menu): " + programs + "\\Grp\\A.lnk",
           "component " + dest +
               "\\missing.dll: not registered, regsvr32 exit code 3 (the DLL did not load)",
           "manifest written: " + dest + "\\dll.txt",
           "manifest written: " + dest + "\\UninstFile.txt (",
           "manifest written: " + dest + "\\UninstDir.txt (",
       }) {
    EXPECT_TRUE(log.Has(part)) << part << "\n" << ::testing::PrintToString(log.lines);
  }

  // A refused destination: its check and the message page's text.
  log.lines.clear();
  // The first run filled dest, so the same request is now rejected; clearing the log beforehand
  // keeps the first run's lines from satisfying the checks.
  ASSERT_EQ(InstallWith(Request(common::kEnglish), payload.Sources(temp.path())).Outcome,
            InstallOutcome::Rejected);
  EXPECT_TRUE(log.Has("destination: " + dest + ": refused: not empty"));
  EXPECT_TRUE(log.Has("message: The installation directory you choose "));
}

}  // namespace
}  // namespace test_support
