/*
 * Creates one shortcut per request, either a .lnk file for an installed file or a .url file for an
 * address, in a folder looked up by id. Each file written is added to `lists_.InstalledFiles` and
 * its group folder to `lists_.CreatedDirs`. False means the shortcut was not made, while a
 * SystemError from the platform calls leaves Create as an InstallError.
 */
#include "setup/engine/create_shortcut.h"

#include <algorithm>
#include <utility>

#include "common/format/package_format.h"
#include "platform/code_page.h"
#include "platform/directories.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/shell_link.h"
#include "setup/engine/install_error.h"

namespace setup {
namespace {

constexpr char kInternetShortcutSection[] = "InternetShortcut";

// The file name without its extension: the part from the last dot on is dropped.
std::string WithoutExtension(const std::string& name) {
  // Only the last extension goes: "a.tar.gz" becomes "a.tar". A name whose only dot comes first
  // becomes empty.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool ShortcutMaker::Create(const ShortcutRequest& request) {
  if (request.Kind != common::kShellLink && request.Kind != common::kInternetShortcut)
    return false;
  const std::optional<std::string> folder = folders_(request.FolderId);
  if (!folder)
    return false;
  try {
    return request.Kind == common::kShellLink ? CreateShellLink(request, *folder)
                                              : CreateInternetShortcut(request, *folder);
  } catch (const platform::SystemError& error) {
    throw InstallError(FailureKind::ShortcutError, error.what());
  }
}

bool ShortcutMaker::CreateShellLink(const ShortcutRequest& request, const std::string& folder) {
  const std::string target = request.DestDir + request.Target;
  // Checked before EnsureGroupFolder, so a missing target leaves no empty group folder behind.
  if (!platform::FileExists(target))
    return false;
  const common::PathParts parts = common::SplitPath(target, leadBytes_);
  const std::string name =
      request.LinkName.empty() ? WithoutExtension(parts.Name) : request.LinkName;
  const std::string linkFile = EnsureGroupFolder(folder, request.Group) + "\\" + name + ".lnk";
  // When the save fails the link is not listed, but the group folder made for it stays, on disk
  // and in `CreatedDirs`.
  if (!platform::SaveShellLink({target, parts.Directory, request.IconPath}, linkFile))
    return false;
  lists_.InstalledFiles.push_back(linkFile);
  return true;
}

bool ShortcutMaker::CreateInternetShortcut(const ShortcutRequest& request,
                                           const std::string& folder) {
  const std::string file =
      EnsureGroupFolder(folder, request.Group) + "\\" + request.LinkName + ".url";
  // The target goes in as given, without DestDir in front and without the existence check that
  // shell links get.
  platform::WriteProfileValue(file, kInternetShortcutSection, "URL", request.Target);
  if (!request.IconPath.empty()) {
    platform::WriteProfileValue(file, kInternetShortcutSection, "IconIndex", "0");
    platform::WriteProfileValue(file, kInternetShortcutSection, "IconFile", request.IconPath);
  }
  lists_.InstalledFiles.push_back(file);
  return true;
}

std::string ShortcutMaker::EnsureGroupFolder(const std::string& folder, const std::string& group) {
  // Without a group the shortcut lies directly in the looked-up folder, which is not added to
  // `CreatedDirs`.
  if (group.empty())
    return folder;
  const std::string groupFolder = folder + "\\" + group;
  auto& createdDirs = lists_.CreatedDirs;
  if (!platform::DirectoryExists(groupFolder)) {
    platform::MakeDirectory(groupFolder);
    createdDirs.push_back(groupFolder);
  }
  // A group folder that already existed is listed as well, but once only: after "Tools", a request
  // for "TOOLS" adds nothing. A folder made just above is found here and not added twice.
  const bool listed = std::ranges::any_of(createdDirs, [&](const std::string& dir) {
    return platform::EqualIgnoringCase(dir, groupFolder);
  });
  if (!listed)
    createdDirs.push_back(groupFolder);
  return groupFolder;
}

}  // namespace setup
