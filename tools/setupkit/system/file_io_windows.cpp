// Whole-file reading and writing through the W functions, so that any file name works.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/utf8_path.h"
#include "tools/setupkit/system/windows_text.h"

namespace setupkit {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* action, DWORD error) {
  throw InputError(Utf8(path) + ": cannot " + action + ": " + SystemReason(error));
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) noexcept : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE)
      (void)CloseHandle(handle_);  // only reached on error paths, where the first error is reported
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const noexcept { return handle_; }
  HANDLE Release() noexcept { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

HANDLE Create(const std::filesystem::path& path, DWORD disposition) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

void WriteAll(HANDLE file, common::ByteView bytes, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
      Fail(path, "write", GetLastError());
    done += written;
  }
}

// A new name beside `beside`, with a suffix of six characters, as mkstemp makes on POSIX; `create`
// makes the file or folder and returns false when the name is taken.
template <typename Create>
std::filesystem::path NewNameBeside(const std::filesystem::path& beside, const char* what,
                                    Create create) {
  static unsigned counter = 0;
  const unsigned seed = GetCurrentProcessId() * 7919u + GetTickCount();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned value = seed + ++counter * 104729u;
    std::wstring suffix = L".";
    for (int i = 0; i < 6; ++i, value /= 36)
      suffix += L"0123456789abcdefghijklmnopqrstuvwxyz"[value % 36];
    std::filesystem::path candidate = beside;
    candidate += suffix;
    if (create(candidate))
      return candidate;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      Fail(beside, what, error);
  }
  Fail(beside, what, ERROR_FILE_EXISTS);
}

void Replace(const std::filesystem::path& from, const std::filesystem::path& to,
             const char* action) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Fail(to, action, GetLastError());
}

constexpr std::size_t kPiece = std::size_t{1} << 20;

HANDLE OpenToRead(const std::filesystem::path& path) {
  // Shared as POSIX files are: a file another program has open is read all the same.
  return CreateFileW(path.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Writes all of `bytes` at `offset`; every write of an OutputFile names its place, so that a
// rewrite cannot move where the next write goes.
void WriteAllAt(HANDLE file, std::uint64_t offset, common::ByteView bytes,
                const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    OVERLAPPED at = At(offset + done);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, &at))
      Fail(path, "write", GetLastError());
    done += written;
  }
}

}  // namespace

std::uint64_t ReadFileInPieces(const std::filesystem::path& path,
                               const std::function<void(common::ByteView)>& take) {
  FileHandle file(OpenToRead(path));
  if (file.get() == INVALID_HANDLE_VALUE)
    Fail(path, "open", GetLastError());
  common::Bytes buffer(kPiece);
  std::uint64_t total = 0;
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr))
      Fail(path, "read", GetLastError());
    if (n == 0)
      break;
    total += n;
    take(common::ByteView(buffer).first(n));
  }
  return total;
}

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
  HANDLE created = INVALID_HANDLE_VALUE;
  temporary_ =
      NewNameBeside(path, "create a temporary file beside", [&](const std::filesystem::path& p) {
        created = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        return created != INVALID_HANDLE_VALUE;
      });
  handle_ = reinterpret_cast<std::intptr_t>(created);
}

OutputFile::~OutputFile() {
  if (committed_)
    return;
  (void)CloseHandle(AsHandle(handle_));   // closed before the file can be deleted
  (void)DeleteFileW(temporary_.c_str());  // the error being raised says what went wrong
}

void OutputFile::Write(common::ByteView bytes) {
  WriteAllAt(AsHandle(handle_), size_, bytes, path_);
  size_ += bytes.size();
}

void OutputFile::Rewrite(std::uint64_t offset, common::ByteView bytes) {
  WriteAllAt(AsHandle(handle_), offset, bytes, path_);
}

void OutputFile::ReadBack(std::uint64_t offset, std::uint64_t count,
                          const std::function<void(common::ByteView)>& take) const {
  common::Bytes buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, kPiece)));
  while (count > 0) {
    const auto want = static_cast<DWORD>(std::min<std::uint64_t>(count, kPiece));
    OVERLAPPED at = At(offset);
    DWORD n = 0;
    if (!ReadFile(AsHandle(handle_), buffer.data(), want, &n, &at))
      Fail(temporary_, "read", GetLastError());
    if (n == 0)
      throw InputError(Utf8(temporary_) + ": cannot read: the file ends early");
    take(common::ByteView(buffer).first(n));
    offset += n;
    count -= n;
  }
}

void OutputFile::Commit() {
  committed_ = true;  // closed below whatever happens; only the name is left to remove
  try {
    if (!CloseHandle(AsHandle(handle_)))
      Fail(path_, "write", GetLastError());
    Replace(temporary_, path_, "rename the temporary file to");
  } catch (...) {
    (void)DeleteFileW(temporary_.c_str());
    throw;
  }
}

NewFile::NewFile(const std::filesystem::path& path) : path_(path) {
  const HANDLE created = Create(path, CREATE_ALWAYS);
  if (created == INVALID_HANDLE_VALUE)
    Fail(path, "create", GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(created);
}

NewFile::~NewFile() {
  if (!closed_)
    (void)CloseHandle(AsHandle(handle_));  // only reached on error paths
}

void NewFile::Write(common::ByteView bytes) {
  WriteAll(AsHandle(handle_), bytes, path_);
}

void NewFile::Close() {
  closed_ = true;
  if (!CloseHandle(AsHandle(handle_)))
    Fail(path_, "write", GetLastError());
}

MappedFile::MappedFile(const std::filesystem::path& path) {
  FileHandle file(OpenToRead(path));
  if (file.get() == INVALID_HANDLE_VALUE)
    Fail(path, "open", GetLastError());
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size))
    Fail(path, "read", GetLastError());
  if (size.QuadPart == 0)
    return;  // a mapping of nothing cannot be made; an empty view
  if (static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX)
    Fail(path, "map", ERROR_NOT_ENOUGH_MEMORY);
  const HANDLE mapping = CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr)
    Fail(path, "map", GetLastError());
  const void* at = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (at == nullptr) {
    const DWORD error = GetLastError();
    (void)CloseHandle(mapping);
    Fail(path, "map", error);
  }
  mapping_ = reinterpret_cast<std::intptr_t>(mapping);
  bytes_ = common::ByteView(static_cast<const std::uint8_t*>(at),
                            static_cast<std::size_t>(size.QuadPart));
}

MappedFile::~MappedFile() {
  if (bytes_.empty())
    return;
  (void)UnmapViewOfFile(bytes_.data());
  (void)CloseHandle(AsHandle(mapping_));
}

void MappedFile::DropPages(common::ByteView range) noexcept {
  // Unlocking pages that are not locked takes them out of the working set, which is the point.
  (void)VirtualUnlock(const_cast<std::uint8_t*>(range.data()), range.size());
}

ScratchFolder::ScratchFolder(const std::filesystem::path& beside) {
  // The new folder takes the permissions of the folder it is made in.
  path_ = NewNameBeside(
      beside, "create a temporary folder beside",
      [](const std::filesystem::path& p) { return CreateDirectoryW(p.c_str(), nullptr) != 0; });
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void MoveProgramIntoPlace(const std::filesystem::path& from, const std::filesystem::path& path) {
  // Windows tells programs by their name: there is no permission to set.
  Replace(from, path, "rename the finished file to");
}

}  // namespace setupkit
