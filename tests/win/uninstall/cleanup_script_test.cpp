// The clean-up script run by Wine's command processor.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/errors.h"
#include "platform/system_paths.h"
#include "tests/win/support/temp_directory.h"
#include "uninstall/cleanup_script_file.h"

namespace test_support {
namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Starts the script for `installDir` and waits for it to end, and for its folder to go. The
// folder is the one the script was written into: other tests of this program may run at the same
// time and make script folders of their own beside it.
void RunScript(const std::string& installDir, const std::function<void()>& whileRunning = {}) {
  auto written = uninstall::WriteCleanupScript({.InstallDir = installDir}, false);
  const std::string folder = written.Path.substr(0, written.Path.rfind('\\'));
  ASSERT_EQ(folder.rfind(*platform::TempDirectory() + "unInstall-", 0), 0u) << folder;
  auto script = uninstall::StartCleanupScript(written);
  if (whileRunning)
    whileRunning();
  ASSERT_TRUE(script.WaitForExit(60000));
  // A second command processor removes the script's folder a moment after the script ended.
  for (int i = 0; i < 100 && GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(100);
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES)
      << "the script's folder is left in the temporary directory";
}

class CleanupScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dir + "\\a").c_str(), nullptr));
    WriteFileForTest(dir + "\\unInstall.exe", "MZ");
    WriteFileForTest(dir + "\\dll.txt", "");
    WriteFileForTest(dir + "\\a\\added later.txt", "x");
  }

  TempDirectory temp;
  // GBK 工具 and a percent sign, which the script must keep as it is.
  const std::string dir = temp / "\xB9\xA4\xBE\xDF 100%";
};

TEST_F(CleanupScriptRun, RemovesTheUninstallerOnceFreeThenTheDirectoryAndItself) {
  // The uninstaller's file stays locked for a while after the script starts, as while the
  // uninstaller is still ending.
  HANDLE locked = CreateFileA((dir + "\\unInstall.exe").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  const auto started = std::chrono::steady_clock::now();
  RunScript(dir + "\\", [&] {
    std::this_thread::sleep_for(std::chrono::seconds(6));
    EXPECT_TRUE(Exists(dir + "\\unInstall.exe"));
    CloseHandle(locked);
  });
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(Exists(dir)) << "the installation directory was not removed";
  EXPECT_LT(seconds, 20.0);
  std::printf("script ended after %.1f s\n", seconds);
}

TEST_F(CleanupScriptRun, LowerCaseDriveLetterRemovesTheDirectoryToo) {
  std::string lower = dir + "\\";
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  const auto started = std::chrono::steady_clock::now();
  RunScript(lower);
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(Exists(dir)) << "the installation directory was not removed";
  // The pause before the first deletion lets the uninstaller end first.
  EXPECT_GT(seconds, 3.0);
}

// The batch operators a name may hold and a GBK character whose second byte is the pipe's (東,
// 96 7C) in the installation directory's name: the script still finds the uninstaller and removes
// the folder.
TEST_F(CleanupScriptRun, BatchOperatorsAndAPipeSecondByteInTheDirectory) {
  const std::string strange = temp / "R&D ^1 (x) \x96\x7C";
  ASSERT_TRUE(MoveFileA(dir.c_str(), strange.c_str()));
  RunScript(strange + "\\");
  EXPECT_FALSE(Exists(strange)) << "the installation directory was not removed";
  EXPECT_EQ(ListDirectory(temp.path()), std::vector<std::string>{});
}

// An installation directory that is a link by the time the script runs (here one made on the
// host, tests/win/uninstall/CMakeLists.txt): what it leads to is not removed.
TEST_F(CleanupScriptRun, InstallationDirectoryThatIsALinkIsNotRemoved) {
  const std::string module = platform::ModulePath();
  const std::string links = module.substr(0, module.rfind('\\')) + "\\host-links";
  const std::string target = links + "\\script-target";
  RemoveTree(target);
  ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((target + "\\data").c_str(), nullptr));
  WriteFileForTest(target + "\\unInstall.exe", "MZ");
  WriteFileForTest(target + "\\data\\victim.txt", "v");
  const std::string link = links + "\\script\\installation-link";
  ASSERT_TRUE(Exists(link + "\\unInstall.exe")) << "the build made no link " << link;
  RunScript(link + "\\");
  EXPECT_TRUE(Exists(target + "\\data\\victim.txt")) << "the script removed through the link";
  EXPECT_TRUE(Exists(link));
  RemoveTree(target);
}

// A script folder moved away after the script was written, and another folder with a batch file
// of the same name put in its place: the replacement never runs. (Where the system keeps the
// folder from being moved while it is held, as Windows does, the swap fails at once.)
TEST_F(CleanupScriptRun, SwappedScriptFolderNeverRuns) {
  auto written = uninstall::WriteCleanupScript({.InstallDir = dir + "\\"}, false);
  const std::string& script = written.Path;
  const std::string folder = script.substr(0, script.rfind('\\'));
  const std::string marker = temp / "replacement ran";
  if (MoveFileA(folder.c_str(), (folder + "-moved").c_str())) {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    WriteFileForTest(script, "echo x > \"" + marker + "\"\r\n");
    try {
      auto started = uninstall::StartCleanupScript(written);
      EXPECT_TRUE(started.WaitForExit(60000));
    } catch (const platform::SystemError& error) {
      std::printf("refused: %s\n", error.what());
    }
    RemoveTree(folder + "-moved");
  } else {
    std::printf("the held script folder could not be moved (error %lu)\n", GetLastError());
  }
  EXPECT_FALSE(Exists(marker)) << "the replacement script ran";
  RemoveTree(folder);
}

TEST_F(CleanupScriptRun, DirectoryWithoutTheUninstallerIsNotRemoved) {
  ASSERT_TRUE(DeleteFileA((dir + "\\unInstall.exe").c_str()));
  RunScript(dir + "\\");
  EXPECT_EQ(ListDirectory(dir), (std::vector<std::string>{"a", "dll.txt"}));
}

// A temporary directory whose path holds a percent sign and exclamation marks, as a user's name
// may: both command processors reach the script and its folder through variables, and both go.
// (Wine's command processor expands a variable's value once more, so a pair of percent signs
// around a defined name cannot be shown here, and its start command drops the quotes around a
// path with blanks; Windows does neither.)
TEST_F(CleanupScriptRun, PercentAndExclamationMarksInTheTemporaryPath) {
  const std::string strangeTemp = temp / "user100%!x!";
  ASSERT_TRUE(CreateDirectoryA(strangeTemp.c_str(), nullptr));
  char tmp[MAX_PATH];
  const DWORD tmpLength = GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", strangeTemp.c_str()));
  ASSERT_EQ(*platform::TempDirectory(), strangeTemp + "\\");
  RunScript(dir + "\\");
  SetEnvironmentVariableA("TMP", tmpLength ? tmp : nullptr);
  EXPECT_FALSE(Exists(dir));
  EXPECT_EQ(ListDirectory(strangeTemp), std::vector<std::string>{});
}

// Elevated, the script's folder lies in the Windows directory's Temp, not in the user's
// temporary directory, where the user's own unelevated programs could rename it.
TEST_F(CleanupScriptRun, ElevatedTheFolderIsMadeUnderTheWindowsDirectory) {
  auto written = uninstall::WriteCleanupScript({.InstallDir = dir + "\\"}, true);
  char windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::string systemTemp = std::string(windows, length) + "\\Temp\\";
  EXPECT_EQ(written.Path.rfind(systemTemp + "unInstall-", 0), 0u) << written.Path;
  EXPECT_EQ(written.Path.find(*platform::TempDirectory()), std::string::npos) << written.Path;
  const std::string folder = written.Path.substr(0, written.Path.rfind('\\'));
  written.Folder.reset();
  RemoveTree(folder);
}

// No temporary directory, no script: the run must stop rather than finish without one.
TEST(CleanupScript, NoTemporaryDirectoryIsAnErrorNamingIt) {
  TempDirectory temp;
  const std::string gone = temp / "gone";
  char tmp[MAX_PATH], tempVariable[MAX_PATH];
  const DWORD tmpLength = GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
  const DWORD tempLength = GetEnvironmentVariableA("TEMP", tempVariable, MAX_PATH);
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", gone.c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", gone.c_str()));
  std::string message;
  try {
    (void)uninstall::WriteCleanupScript({.InstallDir = temp / "app\\"}, false);
  } catch (const platform::SystemError& error) {
    message = error.what();
  }
  SetEnvironmentVariableA("TMP", tmpLength ? tmp : nullptr);
  SetEnvironmentVariableA("TEMP", tempLength ? tempVariable : nullptr);
  EXPECT_NE(message.find("cannot write the clean-up script"), std::string::npos) << message;
  EXPECT_NE(message.find("temporary directory"), std::string::npos) << message;
}

}  // namespace
}  // namespace test_support
