// install_product DEST UNINSTALLER LANGUAGE TITLE GROUP FILES: installs a test product with the
// installation engine, as the installer's install button does, into DEST with the given
// unInstall.exe, language, title and start-menu group, start-menu and desktop shortcuts, and
// FILES small files in a few folders. For the uninstaller's window test.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/format/compressed_resource.h"
#include "common/format/package_writer.h"
#include "platform/file_reader.h"
#include "platform/process_baseline.h"
#include "platform/shell_folders.h"
#include "setup/engine/installation_run.h"

namespace {

// Lets the engine run with no window: the rejection and the two error calls print to standard
// output, while the page, progress and message-pumping calls do nothing, so no call here waits for
// a click.
class QuietView : public setup::InstallView {
 public:
  // Prints a fixed word and drops the optional text, so the output tells that this page was asked
  // for but not why.
  void ShowMessagePage(const std::optional<std::string>&) override { std::puts("rejected"); }
  void ShowProgressPage() override {}
  void ShowProgress(const common::ProgressStep&) override {}
  void RepaintProgressPage() override {}
  void ProcessPendingMessages() override {}
  void ShowDirectoryError(const std::string& text) override { std::puts(text.c_str()); }
  void ShowErrorBox(const std::string&, const std::string& message) override {
    std::puts(message.c_str());
  }
  void ShowSuccessPage() override {}
};

// The result only points into the string, which must therefore outlive every use of the view and
// stay unchanged; a temporary string would leave it dangling.
common::ByteView View(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::puts("usage: install_product DEST UNINSTALLER LANGUAGE TITLE GROUP FILES");
    return 2;
  }
  const platform::ProcessBaseline baseline;
  const std::string uninstaller = platform::ReadWholeFile(argv[2]);
  // Text that is no number gives 0, which leaves the product with tool.exe alone.
  const int fileCount = std::atoi(argv[6]);
  std::vector<std::string> paths;
  // The remainder spreads the files over at most seven folders: file 8 becomes
  // \part1\sub\file8.txt.
  for (int i = 0; i < fileCount; ++i)
    paths.push_back("\\part" + std::to_string(i % 7) + "\\sub\\file" + std::to_string(i) + ".txt");
  const std::string data = "product file";
  common::PackageContents contents{.LaunchPath = "\\bin\\tool.exe", .ProductTitle = argv[4]};
  contents.Files.push_back({"\\bin\\tool.exe", View(data)});
  for (const auto& path : paths)
    contents.Files.push_back({path, View(data)});
  // The shortcut's target repeats the launch path and the first packed file, so the three must
  // change together.
  contents.Shortcuts.push_back({common::kShellLink, "\\bin\\tool.exe", "Tool", {}});

  std::map<int, common::Bytes> resources;
  resources[common::kUninstallerResource] = common::PackResource(View(uninstaller));
  resources[common::kPackageResource] = common::PackResource(common::WritePackage(contents));
  // The lambda returns views into the map's blocks, so the map has to stay alive and unmodified
  // until the run ends. An id other than the two stored above makes at() throw std::out_of_range.
  setup::InstallSources sources{
      .Resources = [&resources](int id) -> common::ByteView { return resources.at(id); },
      .Folders = platform::SpecialFolderPath};
  QuietView view;
  const setup::InstallResult result = setup::RunInstallation({.DestinationText = argv[1],
                                                              .Language = std::atoi(argv[3]),
                                                              .StartMenuShortcuts = true,
                                                              .DesktopShortcuts = true,
                                                              .GroupName = argv[5]},
                                                             sources, view);
  // The exit code separates a completed installation (0) from every other outcome (1); wrong
  // arguments gave 2 above.
  return result.Outcome == setup::InstallOutcome::Completed ? 0 : 1;
}
