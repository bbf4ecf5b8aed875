#include <windows.h>

#include <string>
#include <vector>

#include "platform/dll_loading.h"
#include "platform/file_system.h"
#include "setup/engine/register_server_dll.h"
#include "tests/win/engine/engine_fixture.h"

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

TEST_F(Components, RegisterServerDllIsTrueOnlyForSOk) {
  const struct {
    std::string name;
    bool registered;
    int calls;
  } cases[] = {
      {"engine_component_ok.dll", true, 1},
      {"engine_component_false.dll", false, 1},  // S_FALSE is success, but not S_OK
      {"engine_component_no_export.dll", false, 0},
  };
  for (const auto& c : cases) {
    const std::string component = CopyComponent(c.name, temp.path());
    EXPECT_EQ(setup::RegisterServerDll(component).Registered, c.registered) << c.name;
    EXPECT_EQ(Calls(component), c.calls) << c.name;
  }
  EXPECT_FALSE(setup::RegisterServerDll(temp / "missing.dll").Registered);
  // Not a DLL at all.
  WriteFileForTest(temp / "text.dll", "not a program");
  EXPECT_FALSE(setup::RegisterServerDll(temp / "text.dll").Registered);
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
