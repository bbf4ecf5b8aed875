#include "setup/engine/installation_run.h"

#include <windows.h>

#include <exception>
#include <new>
#include <optional>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/manifest_list.h"
#include "common/format/package_reach.h"
#include "common/format/package_reader.h"
#include "common/paths/relative_path.h"
#include "common/texts/install_messages.h"
#include "common/texts/localized_texts.h"
#include "common/texts/window_texts.h"
#include "platform/code_page.h"
#include "platform/directories.h"
#include "platform/drive_space.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/resources.h"
#include "platform/shell_folders.h"
#include "setup/engine/extract_files.h"
#include "setup/engine/inflating_source.h"
#include "setup/engine/install_error.h"
#include "setup/engine/payload_check.h"
#include "setup/engine/register_components.h"
#include "setup/engine/shortcut_section.h"

namespace setup {
namespace {

// The unwrapped length a compressed resource states in its first four bytes; 0 when it has none.
std::uint64_t StatedLength(common::ByteView stored) {
  if (stored.size() < 4)
    return 0;
  const std::uint32_t length = stored[0] | (stored[1] << 8) | (stored[2] << 16) |
                               (static_cast<std::uint32_t>(stored[3]) << 24);
  return length & 0x80000000u ? 0 : length;
}

void WriteRunFile(const std::string& path, common::ByteView bytes, RunContext& run) {
  platform::WriteWholeFile(path, bytes);
  run.BytesWritten += bytes.size();
  run.Log.Line("file written: " + path + " (" + std::to_string(bytes.size()) + " bytes)");
}

void WriteRunFile(const std::string& path, std::string_view text, RunContext& run) {
  WriteRunFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, run);
}

void WriteUninstallIni(const std::string& productTitle, const InstallRequest& request,
                       RunContext& run) {
  // An installer that registers the product writes the file even for an empty title: the
  // uninstaller learns the entry's key from it.
  const std::string registrationId = request.Registration ? request.Registration->Id : "";
  if (productTitle.empty() && registrationId.empty())
    return;
  const std::string path = run.DestDir + "\\" + common::kUninstallIniFile;
  WriteRunFile(path, common::UninstallIniText(run.Language, productTitle, registrationId), run);
  run.Lists.InstalledFiles.push_back(path);
}

void WriteManifests(RunContext& run) {
  for (const auto& [name, entries] :
       {std::pair{common::kInstalledFilesManifest, &run.Lists.InstalledFiles},
        std::pair{common::kCreatedDirsManifest, &run.Lists.CreatedDirs}}) {
    const std::string path = run.DestDir + "\\" + name;
    const std::string text = common::ManifestListText(*entries);
    platform::WriteWholeFile(path, text);
    run.BytesWritten += text.size();
    run.Log.Line("manifest written: " + path + " (" + std::to_string(entries->size()) +
                 " entries)");
  }
}

// The installed-apps entry of the product, in the 32-bit view of HKLM.
void WriteRegistration(const common::AppRegistration& registration, const std::string& launchPath,
                       const InstallSources& sources, RunContext& run) {
  const std::wstring dir = platform::AnsiToWide(run.DestDir);
  const std::wstring uninstaller = dir + L"\\" + platform::AnsiToWide(common::kUninstallerFile);
  const std::wstring icon =
      launchPath.empty() ? uninstaller : dir + platform::AnsiToWide(launchPath);
  std::vector<platform::RegistryValue> values{
      {"DisplayName", platform::Utf8ToWide(registration.Name)},
      {"DisplayVersion", platform::Utf8ToWide(registration.Version)},
      {"Publisher", platform::Utf8ToWide(registration.Publisher)},
      {"InstallLocation", dir},
      {"UninstallString", L"\"" + uninstaller + L"\""},
      {"QuietUninstallString", L"\"" + uninstaller + L"\" /S"},
      {"DisplayIcon", icon},
      {"EstimatedSize", static_cast<std::uint32_t>((run.BytesWritten + 1023) / 1024)},
      {"NoModify", std::uint32_t{1}},
      {"NoRepair", std::uint32_t{1}},
  };
  if (!registration.Url.empty())
    values.push_back({"URLInfoAbout", platform::Utf8ToWide(registration.Url)});
  if (!registration.Contact.empty())
    values.push_back({"HelpLink", platform::Utf8ToWide(registration.Contact)});
  try {
    sources.WriteEntry(registration.Id, values);
  } catch (const platform::SystemError& error) {
    throw InstallError(FailureKind::RegistrationError, error.what());
  }
  run.Log.Line("registered: HKLM\\" + platform::UninstallEntryPath(registration.Id) + " (" +
               std::to_string(values.size()) + " values, EstimatedSize " +
               std::to_string((run.BytesWritten + 1023) / 1024) + " KB)");
}

// From the progress page to the success page; errors leave it. `replaced`, the installed version,
// is removed once the payload has been read. `writing` turns true before the first write into
// the destination.
void InstallIntoDestination(const InstallRequest& request, const InstallSources& sources,
                            const std::optional<InstalledVersion>& replaced, RunContext& run,
                            InstallResult& result, bool& writing) {
  // The group folder is made inside the programs menu with one directory creation, after the
  // files are written: a group that is no single folder name would stop the run there. Refused
  // first, it leaves nothing.
  if (request.StartMenuShortcuts)
    common::CheckSingleName(request.GroupName, "the start-menu group", run.LeadBytes);
  run.View.ShowProgress({0, "0%"});
  run.View.ShowProgressPage();
  // The payload is known to be as the builder made it before the first write: a damaged or
  // unsafe package leaves nothing behind.
  CheckPayloadBeforeWriting(sources, run.LeadBytes);
  const common::Bytes uninstaller =
      common::UnpackResource(StoredPayload(sources, common::kUninstallerResource));
  run.View.RepaintProgressPage();
  // The installed version goes only once the new one is known to be whole and to fit: a damaged
  // installer or a drive too small leaves it as it was.
  if (replaced) {
    RemoveInstalledVersion(*replaced, sources.RunUninstaller, sources.RemovalWait, run.View,
                           run.Log);
  }

  writing = true;
  // Its access list holds before the first file is written into it.
  PrepareDestination(run.DestDir, sources.Security, run.LeadBytes, run.Log);
  WriteRunFile(run.DestDir + "\\" + common::kUninstallerFile, uninstaller, run);
  run.View.RepaintProgressPage();
  {
    // Inflated on a thread of its own while this one writes; never held whole.
    InflatingSource source(StoredPayload(sources, common::kPackageResource));
    common::PackageReader package(source, source.length(), run.LeadBytes);
    const common::PackageHeader header = package.ReadHeader();
    run.Progress.SetTotal(header.FileCount + 8);
    run.Progress.Step();
    result.LaunchPath = package.ReadLaunchPath();
    run.Progress.Step();
    WriteUninstallIni(package.ReadProductTitle(), request, run);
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
    RegisterComponents(package, run);
    package.SkipRest();  // the stream is inflated to its end, where its checksum lies
  }
  run.Progress.Step();
  run.Progress.Step();
  WriteManifests(run);
  if (request.Registration)
    WriteRegistration(*request.Registration, result.LaunchPath, sources, run);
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

bool IsDiskFull(unsigned long code) {
  return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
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
  } catch (const platform::SystemError& error) {
    return IsDiskFull(error.code()) ? FailureKind::DiskFull : FailureKind::WriteError;
  } catch (...) {
    return FailureKind::OtherError;
  }
}

bool ErrorWasShown() {
  try {
    throw;
  } catch (const InstallError& error) {
    return error.Shown();
  } catch (...) {
    return false;
  }
}

// The error box's text for the error being handled: the cause in the request's language where
// it is one the user can act on or should know by name (memory, a full disk, a package larger
// than an installer holds), the system's or the reader's words after it; else the error's own.
std::string MessageOfCurrentError(const std::exception& error, int language) {
  const auto localized = [language](common::TextId id, const std::string& detail) {
    const auto text = common::LocalizedText(id, language);
    if (!text)
      return detail;
    return detail.empty() ? std::string(*text) : std::string(*text) + "\r\n\r\n" + detail;
  };
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return localized(common::TextId::OutOfMemory, "");
  } catch (const common::StatedLengthError& stated) {
    return localized(common::TextId::PackageTooLarge, stated.what());
  } catch (const platform::SystemError& system) {
    if (IsDiskFull(system.code()))
      return localized(common::TextId::DiskFull, system.what());
  } catch (...) {
  }
  return error.what();
}

void ShowError(const std::string& message, int language, const common::WindowTexts& texts,
               InstallView& view) {
  if (const auto caption = texts.Text(common::TextRole::ErrorCaption, language))
    view.ShowErrorBox(*caption, message);
}

const char* RefusalName(DestinationRefusal refusal) {
  switch (refusal) {
    case DestinationRefusal::None:
      return "accepted";
    case DestinationRefusal::Invalid:
      return "refused: not a valid installation directory";
    case DestinationRefusal::TooLong:
      return "refused: too long for the product's paths";
    case DestinationRefusal::NotEmpty:
      return "refused: not empty";
  }
  return "refused";
}

// Refuses a destination whose drive has less room than the unwrapped payload; nothing when it has
// room or the system cannot say.
std::optional<std::string> LackOfRoom(const InstallSources& sources, const std::string& destDir) {
  std::uint64_t needed = 0;
  try {
    needed = StatedLength(sources.Resources(common::kPackageResource)) +
             StatedLength(sources.Resources(common::kUninstallerResource));
  } catch (const std::exception&) {
    return std::nullopt;  // the run stops on the missing resource where it reads it
  }
  const std::optional<std::uint64_t> free = sources.FreeSpace(destDir);
  if (!free || *free >= needed)
    return std::nullopt;
  return "not enough disk space for " + destDir + ": " + std::to_string(needed) +
         " bytes needed, " + std::to_string(*free) + " free";
}

}  // namespace

std::optional<std::uint64_t> SystemFreeSpace(const std::string& destDir) {
  if (destDir.size() < 2 || destDir[1] != ':')
    return std::nullopt;
  const platform::DriveSpace space = platform::QueryDriveSpace(destDir[0]);
  if (space.Free < 0)
    return std::nullopt;
  return static_cast<std::uint64_t>(space.Free);
}

InstallSources InstallSources::System() {
  return {.Resources = platform::OpenResource, .Folders = platform::SpecialFolderPath};
}

InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view) {
  common::NoRunLog noLog;
  return RunInstallation(request, sources, view, noLog);
}

InstallResult RunInstallation(const InstallRequest& request, const InstallSources& sources,
                              InstallView& view, common::RunLog& log) {
  const common::LeadByteSet leadBytes = platform::AnsiLeadBytes();
  InstallResult result;
  std::optional<RunContext> run;
  bool writing = false;
  try {
    log.Line("destination as given: " + request.DestinationText);
    const std::optional<InstalledVersion> installed =
        request.Registration
            ? FindInstalledVersion(request.Registration->Id, sources.ReadEntry, log)
            : std::nullopt;
    const DestinationCheck check =
        CheckDestination(request.DestinationText, request.Language, request.Texts,
                         ReachOfPackage(sources, leadBytes), leadBytes,
                         installed ? std::optional(installed->InstallDir) : std::nullopt);
    result.DestDir = check.DestDir;
    result.Refusal = check.Refusal;
    log.Line("destination: " + check.DestDir + ": " + RefusalName(check.Refusal));
    if (!check.Accepted) {
      if (check.Message)
        log.Line("message: " + *check.Message);
      view.ShowMessagePage(check.Message);
      return result;  // the result's defaults: rejected, RefusedDestination
    }
    if (installed) {
      const std::optional<std::string> question = common::ReplaceVersionMessage(
          request.Language, installed->Version, installed->InstallDir);
      if (question && !view.ConfirmReplace(*question)) {
        log.Line("the installed version is kept: the update was declined");
        result.Failure = FailureKind::Declined;
        return result;
      }
    }
    if (request.CheckFreeSpace) {
      if (const auto lack = LackOfRoom(sources, check.DestDir)) {
        log.Line(*lack);
        result.Outcome = InstallOutcome::Failed;
        result.Failure = FailureKind::DiskFull;
        return result;
      }
    }
    run.emplace(check.DestDir, request.Language, request.Texts, leadBytes, view, log);
    InstallIntoDestination(request, sources, installed, *run, result, writing);
    result.Outcome = InstallOutcome::Completed;
    result.Failure = FailureKind::None;
  } catch (const std::exception& error) {
    result.Outcome = InstallOutcome::Failed;
    result.Failure = KindOfCurrentError();
    log.Line(std::string("error: ") + error.what());
    // What was written stays, with the manifests that let the uninstaller remove it.
    if (run && writing) {
      try {
        WriteManifests(*run);
      } catch (const std::exception& manifestError) {
        log.Line(std::string("error: ") + manifestError.what());
      }
    }
    if (!ErrorWasShown())
      ShowError(MessageOfCurrentError(error, request.Language), request.Language, request.Texts,
                view);
  }
  return result;
}

}  // namespace setup
