// The destination's access list is settled before the first file goes into it: made protected
// when its place lets other users write, kept as inherited where the place protects it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format/installer_layout.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/folder_security.h"
#include "tests/win/engine/engine_fixture.h"

namespace test_support {
namespace {

// Given to the run as the answer to ReadAccess, this list must lead to a protecting call. The real
// list of the temporary folder is not asked, so the outcome does not depend on the rights of the
// machine that runs the tests.
const common::FolderAccess kOpenToUsers{
    common::kSystemSid, true, {{"S-1-5-11", true, 0x0B, 0x001301BF}}};
// The counterpart that must change nothing: with this answer only the read is recorded.
const common::FolderAccess kProtecting{
    common::kAdministratorsSid, true, {{"S-1-5-32-545", true, 0x03, 0x001200A9}}};

// Runs installations whose security calls answer from a chosen list yet still protect real
// folders. A test sets installed before the run, since Written() looks below it, and clears events
// between runs, since they only grow.
class DestinationAccess : public EngineTest {
 protected:
  // Security calls answered from `access`, each recorded with whether any file of the run had
  // been written by then.
  setup::FolderSecurity Recording(const common::FolderAccess& access) {
    setup::FolderSecurity security;
    // The list is captured by copy because the function is called after Recording has returned.
    // Its answer is the same for every folder, so the recorded path alone shows which one was
    // judged.
    security.ReadAccess = [this, access](const std::string& folder) {
      events.push_back("read " + folder);
      return std::optional(access);
    };
    security.CreateProtected = [this](const std::string& folder) {
      // Recorded before the real call, so the suffix tells what was on disk when protection was
      // asked for. A run that wrote its uninstaller first would yield "files written" and fail the
      // comparison.
      events.push_back("create protected " + folder + Written());
      platform::CreateProtectedDirectory(folder);
    };
    security.ProtectExisting = [this](const std::string& folder) {
      events.push_back("protect " + folder + Written());
      // The file arrives after the list was read and before it is replaced, so the real call below
      // meets a folder that is no longer empty.
      if (plantWhileProtecting)
        platform::WriteWholeFile(folder + "\\helper.dll", "planted");
      platform::ProtectExistingDirectory(folder);
    };
    // A fixed identity makes ownership a plain comparison: an owner ending in 1002 is another
    // user, whoever runs the tests.
    security.InstallingUserSid = [] { return std::string("S-1-5-21-1-2-3-1001"); };
    return security;
  }

  setup::InstallResult InstallInto(const std::string& destination,
                                   const common::FolderAccess& access) {
    setup::InstallRequest request = Request(common::kEnglish);
    request.DestinationText = destination;
    setup::InstallSources sources = payload.Sources(temp.path());
    sources.Security = Recording(access);
    return setup::RunInstallation(request, sources, view);
  }

  std::string Written() const {
    return platform::FileExists(installed + "\\" + common::kUninstallerFile) ? ", files written"
                                                                             : ", nothing written";
  }

  const TestPayload payload{common::PackageContents{
      .ProductTitle = "T", .Files = {{"\\bin\\helper.dll", AsBytes("ok")}}}};
  std::string installed;
  bool plantWhileProtecting = false;
  std::vector<std::string> events;
};

TEST_F(DestinationAccess, APlaceOthersMayWriteGetsAProtectedFolderBeforeTheFirstFile) {
  // Neither Vendor nor App exists yet, so two levels are missing below the test's folder.
  const std::string vendor = temp / "Vendor";
  installed = vendor + "\\App";
  const setup::InstallResult result = InstallInto(installed, kOpenToUsers);
  ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed) << ::testing::PrintToString(view.events);
  // The nearest existing folder is judged, and the topmost missing one made protected; the
  // destination below it inherits.
  EXPECT_EQ(events, (std::vector<std::string>{"read " + temp.path(),
                                              "create protected " + vendor + ", nothing written"}));
  // The protected folder must still let the run itself write below it.
  EXPECT_EQ(ReadWholeFile(installed + "\\bin\\helper.dll"), "ok");
}

TEST_F(DestinationAccess, APlaceThatProtectsKeepsItsInheritedList) {
  installed = temp / "App";
  const setup::InstallResult result = InstallInto(installed, kProtecting);
  ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed) << ::testing::PrintToString(view.events);
  // Equality with a single read also proves that neither protecting call was made.
  EXPECT_EQ(events, std::vector<std::string>{"read " + temp.path()});
  EXPECT_EQ(ReadWholeFile(installed + "\\bin\\helper.dll"), "ok");
}

TEST_F(DestinationAccess, AnExistingEmptyDestinationIsJudgedItself) {
  // The events here are only beginnings, completed below with each case's folder. The third list
  // has no entries, so there the owner, unequal to the installing user, is what calls for
  // protection.
  const struct {
    const char* name;
    common::FolderAccess access;
    std::vector<std::string> events;
  } cases[] = {
      {"open to users", kOpenToUsers, {"read ", "protect "}},
      {"protecting", kProtecting, {"read "}},
      {"owned by another user", {"S-1-5-21-1-2-3-1002", true, {}}, {"read ", "protect "}},
  };
  for (const auto& c : cases) {
    events.clear();
    installed = temp / c.name;
    ASSERT_TRUE(CreateDirectoryA(installed.c_str(), nullptr));
    const setup::InstallResult result = InstallInto(installed, c.access);
    ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed) << c.name;
    std::vector<std::string> expected;
    // In the first case "read " gains only the path, while "protect " gains the path and ",
    // nothing written".
    for (const std::string& event : c.events)
      expected.push_back(event + installed + (event == "protect " ? ", nothing written" : ""));
    EXPECT_EQ(events, expected) << c.name;
  }
}

// What another user got in before the list held, or a folder they made in our folder's place,
// stops the run before anything of ours is written there.
TEST_F(DestinationAccess, AFolderTakenOverBeforeItsListHoldsStopsTheRun) {
  installed = temp / "Planted";
  ASSERT_TRUE(CreateDirectoryA(installed.c_str(), nullptr));
  plantWhileProtecting = true;
  setup::InstallResult result = InstallInto(installed, kOpenToUsers);
  EXPECT_EQ(result.Outcome, setup::InstallOutcome::Failed);
  EXPECT_EQ(result.Failure, setup::FailureKind::WriteError);
  EXPECT_FALSE(platform::FileExists(installed + "\\" + common::kUninstallerFile));

  // The name is taken between the look and the creation.
  installed = temp / "Raced";
  // Raced does not exist, so the run takes the creating path. The planting flag is still set but
  // has no effect, as only ProtectExisting reads it.
  setup::InstallRequest request = Request(common::kEnglish);
  request.DestinationText = installed;
  setup::InstallSources sources = payload.Sources(temp.path());
  sources.Security = Recording(kOpenToUsers);
  // Takes the place of the recording function: the real call finds the name taken and must fail
  // rather than adopt the folder. A failed ASSERT_TRUE leaves only this lambda, not the test.
  sources.Security.CreateProtected = [this](const std::string& folder) {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    platform::CreateProtectedDirectory(folder);
  };
  result = setup::RunInstallation(request, sources, view);
  EXPECT_EQ(result.Outcome, setup::InstallOutcome::Failed);
  EXPECT_EQ(result.Failure, setup::FailureKind::WriteError);
  EXPECT_FALSE(platform::FileExists(installed + "\\" + common::kUninstallerFile));
}

}  // namespace
}  // namespace test_support
