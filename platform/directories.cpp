#include "platform/directories.h"

#include <windows.h>

#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/file_system.h"

namespace platform {

bool CreateDirectoryWithParents(const std::string& path) {
  const common::LeadByteSet leadBytes = AnsiLeadBytes();
  const common::Characters characters(path, leadBytes);
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    if (*it != "\\")
      continue;
    const std::string parent = path.substr(0, it.Offset());
    // The drive ("C:") and the root need no creating.
    if (parent.empty() || parent.back() == ':' || DirectoryExists(parent))
      continue;
    // A failure shows in the final test: the deeper directories cannot be created either.
    (void)CreateDirectoryA(parent.c_str(), nullptr);
  }
  if (!DirectoryExists(path))
    (void)CreateDirectoryA(path.c_str(), nullptr);
  return DirectoryExists(path);
}

DirectoryOutcome EnsureDirectory(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr))
    return DirectoryOutcome::Created;
  const DWORD error = GetLastError();
  if (DirectoryExists(path))
    return DirectoryOutcome::Existed;
  if (error == ERROR_ALREADY_EXISTS)  // a file of that name is in the way
    return DirectoryOutcome::Failed;
  // A missing parent, or a refusal: the walk over the parents makes what it can.
  return CreateDirectoryWithParents(path) ? DirectoryOutcome::Created : DirectoryOutcome::Failed;
}

void MakeDirectory(const std::string& path) {
  if (!CreateDirectoryA(path.c_str(), nullptr))
    ThrowLastError("cannot create the directory " + path);
}

}  // namespace platform
