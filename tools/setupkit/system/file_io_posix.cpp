/*
 * Reads and writes whole files with POSIX calls and turns their failures into InputError. Both
 * writers go through WriteAll and then CloseChecked, as some write errors are reported only at
 * closing. Temporary files and scratch folders are made beside the target because rename replaces
 * a file in one step only within one file system.
 */
#include "tools/setupkit/system/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

// The error number comes in as a value, so nothing done while the message is built can change it.
[[noreturn]] void Fail(const std::filesystem::path& path, const char* action, int error) {
  throw InputError(path.string() + ": cannot " + action + ": " + std::strerror(error));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      (void)::close(fd_);  // only reached on error paths, where the first error is reported
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const noexcept { return fd_; }
  // Leaves -1 behind, so that the destructor does not close the descriptor again.
  int Release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void WriteAll(int fd, common::ByteView bytes, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take less than it is given: if it takes 6 of 10 bytes, the next round starts at
    // offset 6 with 4 left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail(path, "write", errno);
    done += static_cast<std::size_t>(n);
  }
}

void CloseChecked(FileDescriptor& file, const std::filesystem::path& path) {
  // Released before the result is known: even after a failed close the number may already belong
  // to another file, so it must not be closed twice.
  if (::close(file.Release()) != 0)
    Fail(path, "write", errno);
}

}  // namespace

common::Bytes ReadWholeFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    Fail(path, "open", errno);
  common::Bytes out;
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    // A signal that arrives before any data is no error, so the read is tried again; only 0 means
    // the end of the file.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail(path, "read", errno);
    if (n == 0)
      break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes) {
  // The old contents are gone from here on, even if writing fails later. The mode applies only to
  // a new file and is reduced by the umask.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0)
    Fail(path, "create", errno);
  WriteAll(file.get(), bytes, path);
  CloseChecked(file, path);
}

void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes) {
  std::string pattern = path.string() + ".XXXXXX";
  // mkstemp replaces the six X in place, so `pattern` holds the real name only after this call.
  FileDescriptor file(::mkstemp(pattern.data()));
  if (file.get() < 0)
    Fail(path, "create a temporary file beside", errno);
  const std::filesystem::path temporary = pattern;
  try {
    WriteAll(file.get(), bytes, path);
    // mkstemp makes the file accessible to its owner only, and rename would keep that.
    if (::fchmod(file.get(), 0755) != 0)
      Fail(path, "set the permissions of", errno);
    CloseChecked(file, path);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
      Fail(path, "rename the temporary file to", errno);
  } catch (...) {
    (void)::unlink(temporary.c_str());  // the error being raised says what went wrong
    throw;
  }
}

ScratchFolder::ScratchFolder(const std::filesystem::path& near) {
  std::string pattern = near.string() + ".XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    Fail(near, "create a temporary folder beside", errno);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void MoveProgramIntoPlace(const std::filesystem::path& from, const std::filesystem::path& path) {
  if (::chmod(from.c_str(), 0755) != 0)
    Fail(path, "set the permissions of", errno);
  if (::rename(from.c_str(), path.c_str()) != 0)
    Fail(path, "rename the finished file to", errno);
}

}  // namespace setupkit
