#pragma once
// Writing whole files.

#include <string>
#include <string_view>

#include "common/bytes/bytes.h"

namespace platform {

// A file being written a piece at a time: created (or replaced) when the writer is made, closed
// by Close, which sees a failure to flush, or else by the destructor. Each raises SystemError
// naming the file when the system refuses it.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(common::ByteView bytes);
  void Close();

 private:
  FileWriter(const std::string& path, unsigned long disposition);
  friend void WriteNewFile(const std::string& path, std::string_view text);

  std::string path_;
  void* handle_;
};

// Creates the file `path`, or replaces it, and writes `bytes` into it. Raises SystemError naming
// the file when it cannot be created or written.
void WriteWholeFile(const std::string& path, common::ByteView bytes);
void WriteWholeFile(const std::string& path, std::string_view text);

// Creates the file `path`, which must not exist yet in any form (a file, a folder or a link left
// there by someone else), and writes `text` into it. Raises SystemError naming the file otherwise.
void WriteNewFile(const std::string& path, std::string_view text);

}  // namespace platform
