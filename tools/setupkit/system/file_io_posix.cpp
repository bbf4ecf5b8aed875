#include "tools/setupkit/system/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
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

constexpr std::size_t kPiece = std::size_t{1} << 20;

}  // namespace

std::uint64_t ReadFileInPieces(const std::filesystem::path& path,
                               const std::function<void(common::ByteView)>& take) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    Fail(path, "open", errno);
  common::Bytes buffer(kPiece);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail(path, "read", errno);
    if (n == 0)
      break;
    total += static_cast<std::uint64_t>(n);
    take(common::ByteView(buffer).first(static_cast<std::size_t>(n)));
  }
  return total;
}

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
  std::string pattern = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0)
    Fail(path, "create a temporary file beside", errno);
  (void)::fcntl(fd, F_SETFD, FD_CLOEXEC);
  temporary_ = pattern;
  handle_ = fd;
}

OutputFile::~OutputFile() {
  if (committed_)
    return;
  (void)::close(static_cast<int>(handle_));  // the error being raised says what went wrong
  (void)::unlink(temporary_.c_str());
}

void OutputFile::Write(common::ByteView bytes) {
  WriteAll(static_cast<int>(handle_), bytes, path_);
  size_ += bytes.size();
}

void OutputFile::Rewrite(std::uint64_t offset, common::ByteView bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail(path_, "write", errno);
    done += static_cast<std::size_t>(n);
  }
}

void OutputFile::ReadBack(std::uint64_t offset, std::uint64_t count,
                          const std::function<void(common::ByteView)>& take) const {
  common::Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, kPiece)));
  while (count > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, kPiece));
    const ssize_t n =
        ::pread(static_cast<int>(handle_), buffer.data(), want, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail(temporary_, "read", errno);
    if (n == 0)
      throw InputError(temporary_.string() + ": cannot read: the file ends early");
    take(common::ByteView(buffer).first(static_cast<std::size_t>(n)));
    offset += static_cast<std::uint64_t>(n);
    count -= static_cast<std::uint64_t>(n);
  }
}

void OutputFile::Commit() {
  if (::fchmod(static_cast<int>(handle_), 0755) != 0)
    Fail(path_, "set the permissions of", errno);
  committed_ = true;  // closed below whatever happens; only the name is left to remove
  const int fd = static_cast<int>(handle_);
  try {
    if (::close(fd) != 0)
      Fail(path_, "write", errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
      Fail(path_, "rename the temporary file to", errno);
  } catch (...) {
    (void)::unlink(temporary_.c_str());
    throw;
  }
}

NewFile::NewFile(const std::filesystem::path& path) : path_(path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    Fail(path, "create", errno);
  handle_ = fd;
}

NewFile::~NewFile() {
  if (!closed_)
    (void)::close(static_cast<int>(handle_));  // only reached on error paths
}

void NewFile::Write(common::ByteView bytes) {
  WriteAll(static_cast<int>(handle_), bytes, path_);
}

void NewFile::Close() {
  closed_ = true;
  if (::close(static_cast<int>(handle_)) != 0)
    Fail(path_, "write", errno);
}

MappedFile::MappedFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    Fail(path, "open", errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0)
    Fail(path, "read", errno);
  if (!S_ISREG(status.st_mode))
    Fail(path, "read", EINVAL);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size == 0)
    return;  // nothing to map; an empty view
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (at == MAP_FAILED)
    Fail(path, "map", errno);
  (void)::madvise(at, size, MADV_SEQUENTIAL);  // a hint: read ahead, drop behind
  bytes_ = common::ByteView(static_cast<const std::uint8_t*>(at), size);
}

MappedFile::~MappedFile() {
  if (!bytes_.empty())
    (void)::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
}

void MappedFile::DropPages(common::ByteView range) noexcept {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(range.data()) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(range.data()) + range.size()) / page * page;
  if (end > start)
    (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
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
