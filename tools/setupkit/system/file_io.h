#pragma once
// Whole-file reading and writing with errors that name the file and the system's reason.

#include <filesystem>
#include <string>

#include "common/bytes/bytes.h"

namespace setupkit {

common::Bytes ReadWholeFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it into place, so that `path`
// either gets the complete contents or is left as it was.
void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes);

// A new folder beside `near`, readable by this user only, removed with its contents when this
// goes out of scope: intermediate files of one command.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& near);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

// Renames `from` to `path`, replacing it, and makes it executable: a finished program.
void MoveProgramIntoPlace(const std::filesystem::path& from, const std::filesystem::path& path);

// Writes `bytes` to `path`, creating or replacing it.
void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes);

}  // namespace setupkit
