#include "setup/engine/installation_run.h"

#include <exception>
#include <optional>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/manifest_list.h"
#include "common/format/package_reach.h"
#include "common/format/package_reader.h"
#include "common/paths/relative_path.h"
#include "common/texts/localized_texts.h"
#include "platform/code_page.h"
#include "platform/directories.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/resources.h"
#include "platform/shell_folders.h"
#include "setup/engine/destination_checks.h"
#include "setup/engine/extract_files.h"
#include "setup/engine/install_error.h"
#include "setup/engine/register_components.h"
#include "setup/engine/shortcut_section.h"

namespace setup {
namespace {

// The unpacked payload resource `id`. One the system cannot load leaves the installer as damaged
// as one that is missing.
common::Bytes UnpackPayload(const InstallSources& sources, int id) {
  common::ByteView stored;
  try {
    stored = sources.Resources(id);
  } catch (const platform::SystemError& error) {
    throw InstallError(FailureKind::DamagedInstaller, error.what());
  }
  return common::UnpackResource(stored);
}

void WriteUninstaller(const InstallSources& sources, RunContext& run) {
  const common::Bytes uninstaller = UnpackPayload(sources, common::kUninstallerResource);
  platform::WriteWholeFile(run.DestDir + "\\" + common::kUninstallerFile, uninstaller);
}

void WriteUninstallIni(const std::string& productTitle, RunContext& run) {
  if (productTitle.empty())
    return;
  const std::string path = run.DestDir + "\\" + common::kUninstallIniFile;
  platform::WriteWholeFile(path, common::UninstallIniText(run.Language, productTitle));
  run.Lists.InstalledFiles.push_back(path);
}

// From the progress page to the success page; errors leave it.
void InstallIntoDestination(const InstallRequest& request, const InstallSources& sources,
                            RunContext& run, InstallResult& result) {
  // The group folder is made inside the programs menu with one directory creation, after the
  // files are written: a group that is no single folder name would stop the run there and leave
  // an installation without manifests. Refused first, it leaves nothing.
  if (request.StartMenuShortcuts)
    common::CheckSingleName(request.GroupName, "the start-menu group", run.LeadBytes);
  run.View.ShowProgress({0, "0%"});
  // A failure shows when the uninstaller cannot be written into it.
  if (!platform::DirectoryExists(run.DestDir))
    (void)platform::CreateDirectoryWithParents(run.DestDir);
  run.View.ShowProgressPage();
  WriteUninstaller(sources, run);
  run.View.RepaintProgressPage();

  {
    const common::Bytes packageBytes = UnpackPayload(sources, common::kPackageResource);
    run.View.RepaintProgressPage();
    common::CheckPackagePaths(packageBytes, run.LeadBytes);
    common::PackageReader package(packageBytes, run.LeadBytes);
    const common::PackageHeader header = package.ReadHeader();
    run.Progress.SetTotal(header.FileCount + 8);
    run.Progress.Step();
    result.LaunchPath = package.ReadLaunchPath();
    run.Progress.Step();
    WriteUninstallIni(package.ReadProductTitle(), run);
    run.Progress.Step();
    const std::vector<common::PackageFileEntry> files = package.ReadFileTable(header.FileCount);
    run.Progress.Step();
    ExtractFiles(package, files, run);
    run.Progress.Step();
    ShortcutMaker maker(sources.Folders, run.LeadBytes, run.Lists);
    InstallShortcuts(package,
                     {.StartMenu = request.StartMenuShortcuts,
                      .Desktop = request.DesktopShortcuts,
                      .GroupName = request.GroupName},
                     maker, run);
    RegisterComponents(package, run.DestDir);
  }  // the package in memory is released here

  run.Progress.Step();
  run.Progress.Step();
  platform::WriteWholeFile(run.DestDir + "\\" + common::kInstalledFilesManifest,
                           common::ManifestListText(run.Lists.InstalledFiles));
  platform::WriteWholeFile(run.DestDir + "\\" + common::kCreatedDirsManifest,
                           common::ManifestListText(run.Lists.CreatedDirs));
  run.Progress.Finish();
  run.View.ShowSuccessPage();
}

// The package's reach below the destination, or nothing when its front cannot be read: the run
// then stops on that error where it reads the package, as it always has.
std::optional<common::InstallReach> ReachOfPackage(const InstallSources& sources,
                                                   const common::LeadByteSet& leadBytes) {
  try {
    return common::ReachOfPackage(sources.Resources(common::kPackageResource), leadBytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The failure kind of the error being handled: the one an InstallError carries, else by the
// error's type. The payload's readers raise theirs only on bytes that cannot be right; the other
// system errors of the run are those of its files and directories.
FailureKind KindOfCurrentError() {
  try {
    throw;
  } catch (const InstallError& error) {
    return error.Kind();
  } catch (const common::ReadError&) {
    return FailureKind::DamagedInstaller;
  } catch (const common::DecompressionError&) {
    return FailureKind::DamagedInstaller;
  } catch (const common::UnsafePathError&) {
    return FailureKind::DamagedInstaller;
  } catch (const platform::ResourceNotFoundError&) {
    return FailureKind::DamagedInstaller;
  } catch (const platform::SystemError&) {
    return FailureKind::WriteError;
  } catch (...) {
    return FailureKind::OtherError;
  }
}

void ShowError(const std::string& message, int language, InstallView& view) {
  if (const auto caption = common::LocalizedText(common::TextId::ErrorCaption, language))
    view.ShowErrorBox(std::string(*caption), message);
}

}  // namespace

InstallSources InstallSources::System() {
  return {.Resources = platform::OpenResource, .Folders = platform::SpecialFolderPath};
}

InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view) {
  const common::LeadByteSet leadBytes = platform::AnsiLeadBytes();
  InstallResult result;
  try {
    const DestinationCheck check = CheckDestination(request.DestinationText, request.Language,
                                                    ReachOfPackage(sources, leadBytes), leadBytes);
    result.DestDir = check.DestDir;
    if (!check.Accepted) {
      view.ShowMessagePage(check.Message);
      return result;  // the result's defaults: rejected, RefusedDestination
    }
    RunContext run(check.DestDir, request.Language, leadBytes, view);
    InstallIntoDestination(request, sources, run, result);
    result.Outcome = InstallOutcome::Completed;
    result.Failure = FailureKind::None;
  } catch (const std::exception& error) {
    result.Outcome = InstallOutcome::Failed;
    result.Failure = KindOfCurrentError();
    ShowError(error.what(), request.Language, view);
  }
  return result;
}

}  // namespace setup
