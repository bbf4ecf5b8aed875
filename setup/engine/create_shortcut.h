#pragma once
// Making one shortcut in a special folder of the shell, and recording it in the run's lists.

#include <functional>
#include <optional>
#include <string>

#include "common/bytes/dbcs.h"
#include "setup/engine/run_context.h"

namespace setup {

// The file-system path of a shell special folder, or nothing when the system has none.
using SpecialFolderLookup = std::function<std::optional<std::string>(int folderId)>;

struct ShortcutRequest {
  std::string DestDir;   // without trailing separator
  std::string Target;    // kind 1: relative path of a file of the installation; kind 2: the URL
  std::string LinkName;  // without extension; may be empty
  std::string IconPath;  // full path of an icon file; empty for none
  std::string Group;     // folder inside the special folder; empty for none
  int FolderId = 0;      // shell special-folder id
  int Kind = 0;          // 1 shell link, 2 Internet shortcut; others make nothing
};

class ShortcutMaker {
 public:
  ShortcutMaker(SpecialFolderLookup folders, common::LeadByteSet leadBytes, InstallLists& lists)
      : folders_(std::move(folders)), leadBytes_(leadBytes), lists_(lists) {}

  // Makes the shortcut file and adds it to the installed files; the group folder, the first time
  // a shortcut is made in it, goes to the created directories whether it is new or not. True
  // when a shortcut file was saved. A shell link to a missing file, a special folder the system
  // cannot give and a failed save make nothing and return false. Raises an InstallError of kind
  // ShortcutError, with the system's message, when the shell link object cannot be created, the
  // group folder cannot be created or the Internet shortcut cannot be written.
  bool Create(const ShortcutRequest& request);

 private:
  bool CreateShellLink(const ShortcutRequest& request, const std::string& folder);
  bool CreateInternetShortcut(const ShortcutRequest& request, const std::string& folder);
  // folder + "\" + the group when there is one, else the folder itself.
  std::string EnsureGroupFolder(const std::string& folder, const std::string& group);

  SpecialFolderLookup folders_;
  common::LeadByteSet leadBytes_;
  InstallLists& lists_;
};

}  // namespace setup
