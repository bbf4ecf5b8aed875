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

void CloseChecked(FileHandle& file, const std::filesystem::path& path) {
  if (!CloseHandle(file.Release()))
    Fail(path, "write", GetLastError());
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

}  // namespace

common::Bytes ReadWholeFile(const std::filesystem::path& path) {
  // Shared as POSIX files are: a file another program has open is read all the same.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE)
    Fail(path, "open", GetLastError());
  common::Bytes out;
  std::uint8_t buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr))
      Fail(path, "read", GetLastError());
    if (n == 0)
      break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes) {
  FileHandle file(Create(path, CREATE_ALWAYS));
  if (file.get() == INVALID_HANDLE_VALUE)
    Fail(path, "create", GetLastError());
  WriteAll(file.get(), bytes, path);
  CloseChecked(file, path);
}

void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes) {
  HANDLE created = INVALID_HANDLE_VALUE;
  const std::filesystem::path temporary =
      NewNameBeside(path, "create a temporary file beside", [&](const std::filesystem::path& p) {
        created = Create(p, CREATE_NEW);
        return created != INVALID_HANDLE_VALUE;
      });
  FileHandle file(created);
  try {
    WriteAll(file.get(), bytes, path);
    CloseChecked(file, path);
    Replace(temporary, path, "rename the temporary file to");
  } catch (...) {
    if (const HANDLE open = file.Release(); open != INVALID_HANDLE_VALUE)
      (void)CloseHandle(open);             // closed before the file can be deleted
    (void)DeleteFileW(temporary.c_str());  // the error being raised says what went wrong
    throw;
  }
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
