#pragma once
// Shell links (".lnk" files) through the system's shell link object.

#include <string>

namespace platform {

struct ShellLinkFields {
  std::string Path;              // the linked file, a full path
  std::string WorkingDirectory;  // ending in a backslash
  std::string IconLocation;      // an icon file, taken at index 0; empty for none
};

// The outcome of a save: whether the file was written and, when not, which step failed and the
// system's result code for it.
struct ShellLinkSave {
  bool Saved = false;
  const char* FailedStep = "";  // "SetPath", "SetWorkingDirectory", "SetIconLocation" or "Save"
  long Result = 0;              // the HRESULT of that step

  explicit operator bool() const noexcept { return Saved; }
};

// Creates a shell link object, sets `fields` and saves it as `linkFile` (ANSI; converted to UTF-16
// for the save). Saved when the save reported S_OK; not saved when setting a field or the save
// failed. Raises SystemError when the object cannot be created or lacks IShellLinkA or
// IPersistFile. COM must be initialised on the calling thread.
ShellLinkSave SaveShellLink(const ShellLinkFields& fields, const std::string& linkFile);

// The fields of the shell link saved as `linkFile`. Raises SystemError when it cannot be loaded.
ShellLinkFields ReadShellLink(const std::string& linkFile);

}  // namespace platform
