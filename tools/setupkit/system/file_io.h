#pragma once
// Whole-file reading and writing with errors that name the file and the system's reason.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "common/bytes/byte_sink.h"

namespace setupkit {

common::Bytes ReadWholeFile(const std::filesystem::path& path);

// Reads `path` front to back, handing `take` one piece after the other (at most a few megabytes
// each); returns the number of bytes read.
std::uint64_t ReadFileInPieces(const std::filesystem::path& path,
                               const std::function<void(common::ByteView)>& take);

// A file written front to back under a new name beside `path`, readable and writable by this user
// only: bytes written can be rewritten and read back. Commit renames it to `path`, executable; a
// file not committed is deleted when this goes out of scope, so that `path` either gets the
// complete contents or is left as it was.
class OutputFile final : public common::RewritableSink {
 public:
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(common::ByteView bytes) override;
  void Rewrite(std::uint64_t offset, common::ByteView bytes) override;
  std::uint64_t size() const noexcept { return size_; }
  // Hands `take` the bytes [offset, offset + count) in pieces, as ReadFileInPieces does.
  void ReadBack(std::uint64_t offset, std::uint64_t count,
                const std::function<void(common::ByteView)>& take) const;
  void Commit();

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  std::intptr_t handle_;  // the system's: a file descriptor or a HANDLE
  std::uint64_t size_ = 0;
  bool committed_ = false;
};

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

// A new file at `path`, created or replaced, written front to back; Close reports what the
// system could not write.
class NewFile final : public common::ByteSink {
 public:
  explicit NewFile(const std::filesystem::path& path);
  ~NewFile() override;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  void Write(common::ByteView bytes) override;
  void Close();

 private:
  std::filesystem::path path_;
  std::intptr_t handle_;  // the system's: a file descriptor or a HANDLE
  bool closed_ = false;
};

// A file mapped read-only into memory, so that a large one is read in place rather than copied.
// The system reads its pages as they are touched; Release lets it drop pages read already.
class MappedFile {
 public:
  // Raises InputError naming the file when it cannot be opened or mapped.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  common::ByteView bytes() const noexcept { return bytes_; }
  // Tells the system that the whole pages within `range` are read; they stay readable, from the
  // file again. A range that is not all inside bytes() is left alone.
  void Release(common::ByteView range) const noexcept;

 private:
  static void DropPages(common::ByteView range) noexcept;

  common::ByteView bytes_;
  std::intptr_t mapping_ = 0;  // the system's: nothing on POSIX, the mapping's HANDLE on Windows
};

// Renames `from` to `path`, replacing it, and makes it executable: a finished program.
void MoveProgramIntoPlace(const std::filesystem::path& from, const std::filesystem::path& path);

// Writes `bytes` to `path`, creating or replacing it.
void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes);

}  // namespace setupkit
