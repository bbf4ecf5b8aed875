#include <windows.h>

#include <string>
#include <vector>

#include "platform/dll_loading.h"
#include "platform/file_system.h"
#include "setup/engine/register_server_dll.h"
#include "tests/win/engine/engine_fixture.h"
#include "tests/win/support/recording_log.h"

namespace test_support {
namespace {

using common::PackageContents;

// The component DLLs lie beside the test program.
std::string BesideTheProgram(const std::string& name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path, length);
  return program.substr(0, program.rfind('\\') + 1) + name;
}

class Components : public EngineTest {
 protected:
  // A copy of component `name` in the test's directory, where calls to it are recorded.
  std::string CopyComponent(const std::string& name, const std::string& to) {
    const std::string copy = to + "\\" + name;
    EXPECT_TRUE(CopyFileA(BesideTheProgram(name).c_str(), copy.c_str(), FALSE)) << name;
    return copy;
  }
  static int Calls(const std::string& component) {
    const std::string marker = component + ".ran";
    if (!platform::FileExists(marker))
      return 0;
    const std::string text = ReadWholeFile(marker);
    return static_cast<int>(std::ranges::count(text, '\n'));
  }
};

// regsvr32 registers each component in a process of its own; its exit code decides and is logged.
TEST_F(Components, RegsvrExitCodeDecidesTheRegistration) {
  WriteFileForTest(temp / "text.dll", "not a program");
  const struct {
    std::string name;  // a component beside the test program, or a file in the test's directory
    bool copy;
    bool registered;
    int calls;
    std::string result;
  } cases[] = {
      {"engine_component_ok.dll", true, true, 1, "regsvr32 exit code 0 (registered)"},
      // S_FALSE is success to regsvr32.
      {"engine_component_false.dll", true, true, 1, "regsvr32 exit code 0 (registered)"},
      {"engine_component_fail.dll", true, false, 1,
       "regsvr32 exit code 5 (DllRegisterServer failed)"},
      {"engine_component_crash.dll", true, false, 1, "regsvr32 exit code 0xC00000"},
      {"engine_component_no_export.dll", true, false, 0,
       "regsvr32 exit code 4 (the DLL has no DllRegisterServer)"},
      {"missing.dll", false, false, 0, "regsvr32 exit code 3 (the DLL did not load)"},
      {"text.dll", false, false, 0, "regsvr32 exit code 3 (the DLL did not load)"},
  };
  for (const auto& c : cases) {
    const std::string component = c.copy ? CopyComponent(c.name, temp.path()) : temp / c.name;
    const setup::ComponentRegistration registration = setup::RegisterServerDll(component);
    EXPECT_EQ(registration.Registered, c.registered) << c.name;
    EXPECT_EQ(registration.Result.substr(0, c.result.size()), c.result) << c.name;
    EXPECT_EQ(Calls(component), c.calls) << c.name;
  }
}

// A path with blanks and a character of the ANSI code page reaches regsvr32 whole.
TEST_F(Components, PathsWithBlanksAndChineseNamesRegister) {
  const std::string folder = temp / "my \xD6\xD0\xCE\xC4 components";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string component = CopyComponent("engine_component_ok.dll", folder);
  EXPECT_TRUE(setup::RegisterServerDll(component).Registered);
  EXPECT_EQ(Calls(component), 1);
}

// While regsvr32 runs, the window is given its messages.
TEST_F(Components, TheWindowKeepsItsMessagesWhileAComponentRegisters) {
  const std::string component = CopyComponent("engine_component_ok.dll", temp.path());
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0));
  int passes = 0;
  const auto pump = [&passes] {
    ++passes;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  };
  EXPECT_TRUE(setup::RegisterServerDll(component, pump).Registered);
  EXPECT_GE(passes, 1);
  MSG left;
  EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE)) << "the posted message was not taken";
}

TEST_F(Components, EveryComponentIsRegisteredAndListed) {
  const std::string ok = ReadWholeFile(BesideTheProgram("engine_component_ok.dll"));
  const std::string false_ = ReadWholeFile(BesideTheProgram("engine_component_false.dll"));
  const std::string noExport = ReadWholeFile(BesideTheProgram("engine_component_no_export.dll"));
  const TestPayload payload(
      PackageContents{.Files = {{"\\bin\\ok.dll", AsBytes(ok)},
                                {"\\bin\\false.dll", AsBytes(false_)},
                                {"\\no_export.dll", AsBytes(noExport)}},
                      .Components = {"\\bin\\ok.dll", "\\bin\\false.dll", "\\no_export.dll",
                                     "\\bin\\missing.dll", "\\bin\\ok.dll"}});
  const setup::InstallResult result = Install(payload, Request(common::kEnglish));
  ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed);
  // A component that does not register is no failure of the run.
  EXPECT_EQ(result.Failure, setup::FailureKind::None);
  EXPECT_EQ(ReadWholeFile(dest + "\\dll.txt"),
            CrLfLines({dest + "\\bin\\ok.dll", dest + "\\bin\\false.dll", dest + "\\no_export.dll",
                       dest + "\\bin\\missing.dll", dest + "\\bin\\ok.dll"}));
  EXPECT_EQ(Calls(dest + "\\bin\\ok.dll"), 2);  // listed twice, registered twice
  EXPECT_EQ(Calls(dest + "\\bin\\false.dll"), 1);
  EXPECT_EQ(view.events.back(), "success page");
}

// A component that faults in its DllRegisterServer takes only its own registration down: the run
// goes on to the next component, lists both and logs why the first did not register.
TEST_F(Components, AComponentThatCrashesDoesNotEndTheRun) {
  const std::string crash = ReadWholeFile(BesideTheProgram("engine_component_crash.dll"));
  const std::string ok = ReadWholeFile(BesideTheProgram("engine_component_ok.dll"));
  const TestPayload payload(
      PackageContents{.Files = {{"\\crash.dll", AsBytes(crash)}, {"\\ok.dll", AsBytes(ok)}},
                      .Components = {"\\crash.dll", "\\ok.dll"}});
  RecordingLog log;
  const setup::InstallResult result =
      setup::RunInstallation(Request(common::kEnglish), payload.Sources(temp.path()), view, log);
  ASSERT_EQ(result.Outcome, setup::InstallOutcome::Completed);
  EXPECT_EQ(result.Failure, setup::FailureKind::None);
  EXPECT_EQ(ReadWholeFile(dest + "\\dll.txt"),
            CrLfLines({dest + "\\crash.dll", dest + "\\ok.dll"}));
  EXPECT_EQ(Calls(dest + "\\crash.dll"), 1);
  EXPECT_EQ(Calls(dest + "\\ok.dll"), 1);
  // An exception status: 0xC0000005 on Windows; Wine under qemu-user reports the write through
  // null as an illegal instruction, 0xC000001D.
  EXPECT_TRUE(
      log.Has("component " + dest + "\\crash.dll: not registered, regsvr32 exit code 0xC00000"))
      << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Has("component " + dest + "\\ok.dll: registered, regsvr32 exit code 0 "))
      << ::testing::PrintToString(log.lines);
  EXPECT_EQ(view.events.back(), "success page");
}

// A component finds the DLLs it imports from beside itself, though the default search is limited
// to the system directory.
TEST_F(Components, DependenciesAreFoundBesideTheComponent) {
  const std::string folder = temp / "component";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string component = CopyComponent("engine_component_dependent.dll", folder);
  EXPECT_FALSE(setup::RegisterServerDll(component).Registered) << "the helper is not there yet";
  CopyComponent("engine_component_helper.dll", folder);
  EXPECT_TRUE(setup::RegisterServerDll(component).Registered);
}

// The test program limited its DLL search at start, as the installer does: a DLL beside the
// program is not found by its bare name, and is loaded by its full path.
TEST_F(Components, DllsBesideTheProgramAreLoadedOnlyByFullPath) {
  const std::string name = "engine_component_ok.dll";
  ASSERT_TRUE(platform::FileExists(BesideTheProgram(name)));
  const HMODULE planted = LoadLibraryA(name.c_str());
  EXPECT_EQ(planted, nullptr);
  if (planted != nullptr)
    FreeLibrary(planted);
  const platform::Library library(BesideTheProgram(name));
  EXPECT_TRUE(library.loaded());
  EXPECT_NE(library.Find("DllRegisterServer"), nullptr);
  EXPECT_EQ(library.Find("NoSuchExport"), nullptr);
}

}  // namespace
}  // namespace test_support
