// plant_probe [--baseline] WORK_FOLDER: asks for libraries the way a program of ours and the
// system DLLs it uses do, with DLLs of those names planted beside it. With --baseline it first
// sets up the process as every program of ours does (platform::ProcessBaseline). Then: plain
// LoadLibrary calls by name, a shell link saved through COM, and the shell's folder lookups.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/process_baseline.h"
#include "platform/shell_folders.h"
#include "platform/shell_link.h"

namespace {

// Names of DLLs that programs or the system DLLs they use load by name at run time.
constexpr const char* kPlantedNames[] = {"version.dll",   "dwmapi.dll",  "uxtheme.dll",
                                         "cryptbase.dll", "propsys.dll", "profapi.dll",
                                         "userenv.dll",   "winmm.dll"};

void Exercise(const std::string& work) {
  for (const char* name : kPlantedNames) {
    const HMODULE module = LoadLibraryA(name);
    char path[MAX_PATH] = {};
    if (module != nullptr)
      GetModuleFileNameA(module, path, MAX_PATH);
    std::printf("%-14s %s\n", name, module != nullptr ? path : "(not loaded)");
  }
  (void)platform::SpecialFolderPath(platform::kDesktopFolder);
  (void)platform::SpecialFolderPath(platform::kProgramsFolder);
  const platform::ShellLinkSave saved = platform::SaveShellLink(
      {.Path = work + "\\target.txt", .WorkingDirectory = work + "\\", .IconLocation = ""},
      work + "\\probe.lnk");
  std::printf("shell link saved: %s\n", saved.Saved ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
  const bool baseline = argc == 3 && std::strcmp(argv[1], "--baseline") == 0;
  if (argc != (baseline ? 3 : 2)) {
    std::fprintf(stderr, "usage: plant_probe [--baseline] WORK_FOLDER\n");
    return 2;
  }
  const std::string work = argv[argc - 1];
  if (baseline) {
    const platform::ProcessBaseline process;
    Exercise(work);
  } else {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the shell link needs COM all the same
    Exercise(work);
    CoUninitialize();
  }
  return 0;
}
