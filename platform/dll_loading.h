#pragma once
// Loading DLLs: the process's defence against DLLs planted beside it, and libraries loaded by
// full path.

#include <string>

namespace platform {

// Limits the default search for DLLs to the system directory, so that no DLL lying in the folder
// the program was started from (a downloads folder, say) is loaded in place of a system one.
// Call it first in the program's entry, before anything loads a library. On systems without
// SetDefaultDllDirectories, takes at least the current directory out of the search. True when the
// search is limited to the system directory.
bool LimitDllSearchToSystemDirectory();

// A DLL loaded by its full path, freed when the object goes.
class Library {
 public:
  using Function = void (*)();

  // Loads the DLL `fullPath`. Its own dependencies are looked for beside it and in the system
  // directory, never in the program's folder. An object that holds no library when the DLL does
  // not load.
  explicit Library(const std::string& fullPath);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool loaded() const noexcept { return module_ != nullptr; }
  // The system's error code of a failed load; 0 when the library is loaded.
  unsigned long loadError() const noexcept { return loadError_; }
  // The export `name`, or nullptr when the library lacks it or is not loaded.
  Function Find(const char* name) const;

 private:
  void* module_;
  unsigned long loadError_ = 0;
};

}  // namespace platform
