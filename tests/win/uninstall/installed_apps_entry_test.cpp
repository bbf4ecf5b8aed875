// The product's installed-apps entry, deleted by the uninstaller of the installation it names,
// in the registry of the Wine prefix.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/win/uninstall/recording_removal_view.h"
#include "uninstall/installed_apps_entry.h"

namespace test_support {
namespace {

class InstalledAppsEntry : public ::testing::Test {
 protected:
  void SetUp() override { (void)platform::DeleteUninstallEntry(id); }
  void TearDown() override { (void)platform::DeleteUninstallEntry(id); }
  bool EntryThere() const {
    return platform::ReadUninstallEntryString(id, "DisplayName").has_value();
  }

  // An entry of the running test's own: tests of the program run at the same time.
  const std::string id = std::string("SetupkitUninstallTest.") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string key = "HKLM\\" + platform::UninstallEntryPath(id);
};

TEST_F(InstalledAppsEntry, DeletedOnlyWhenItNamesTheUninstallersDirectory) {
  const struct {
    const char* name;
    std::optional<std::wstring> location;  // nothing: the entry has no InstallLocation
    std::string installDir;
    bool deleted;
    std::string logLine;
  } cases[] = {
      {"same directory", L"C:\\Kestro\\Tool\\", "C:\\Kestro\\Tool\\", true,
       "removed registry key " + key},
      {"other letter case, no trailing backslash", L"c:\\KESTRO\\tool", "C:\\Kestro\\Tool\\", true,
       "removed registry key " + key},
      // GBK 工具 for the uninstaller's ANSI directory (the test runs under code page 936).
      {"Chinese directory", L"C:\\\u5de5\u5177\\", "C:\\\xB9\xA4\xBE\xDF\\", true,
       "removed registry key " + key},
      {"another installation", L"D:\\Kestro\\Tool\\", "C:\\Kestro\\Tool\\", false,
       "left registry key " + key +
           ": its InstallLocation D:\\Kestro\\Tool\\ is another installation"},
      {"a directory below", L"C:\\Kestro\\Tool\\bin", "C:\\Kestro\\Tool\\", false,
       "left registry key " + key +
           ": its InstallLocation C:\\Kestro\\Tool\\bin is another installation"},
      {"no InstallLocation", std::nullopt, "C:\\Kestro\\Tool\\", false,
       "passed over registry key " + key + ": no such key or no InstallLocation in it"},
  };
  for (const auto& c : cases) {
    std::vector<platform::RegistryValue> values{{"DisplayName", L"Kestro Tool"}};
    if (c.location)
      values.push_back({"InstallLocation", *c.location});
    platform::WriteUninstallEntry(id, values);
    RecordingLog log;
    uninstall::RemoveInstalledAppsEntry(id, c.installDir, log);
    EXPECT_EQ(EntryThere(), !c.deleted) << c.name;
    EXPECT_EQ(log.lines, std::vector<std::string>{c.logLine}) << c.name;
    (void)platform::DeleteUninstallEntry(id);
  }
}

TEST_F(InstalledAppsEntry, NoEntryOrNoIdLeavesTheRegistryAlone) {
  RecordingLog log;
  uninstall::RemoveInstalledAppsEntry(id, "C:\\Kestro\\Tool\\", log);
  EXPECT_EQ(log.lines, std::vector<std::string>{"passed over registry key " + key +
                                                ": no such key or no InstallLocation in it"});
  // Without an id the installer made no entry, and the uninstaller touches none, not even one
  // that names its directory.
  platform::WriteUninstallEntry(
      id, {{"DisplayName", L"Kestro Tool"}, {"InstallLocation", L"C:\\Kestro\\Tool\\"}});
  log.lines.clear();
  uninstall::RemoveInstalledAppsEntry("", "C:\\Kestro\\Tool\\", log);
  EXPECT_TRUE(EntryThere());
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace test_support
