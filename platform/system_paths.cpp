#include "platform/system_paths.h"

#include <windows.h>
// windows.h first: sddl.h needs its types.
#include <sddl.h>

#include <memory>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace platform {
namespace {

// Full control for the system, the administrators and the folder's creator; nothing inherited
// from the temporary directory, whose other users could otherwise change files inside.
constexpr char kPrivateFolderSecurity[] = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;OW)";
// The same, and read and execute for the local users.
constexpr char kUsersReadableFolderSecurity[] =
    "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;OW)(A;OICI;0x1200a9;;;BU)";
// Owned by the administrators, full control for them and the system alone: the user who started
// an elevated program, running unelevated beside it, may change nothing inside nor the folder's
// access list.
constexpr char kAdministratorsFolderSecurity[] = "O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

struct LocalMemoryFree {
  void operator()(void* memory) const noexcept { LocalFree(memory); }
};

}  // namespace

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      ThrowLastError("cannot find the program's own file");
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut short: try again with more room
  }
}

std::string SystemDirectory() {
  char buffer[MAX_PATH];
  const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer)
    ThrowLastError("cannot find the system directory");
  return std::string(buffer, length);
}

std::string WindowsDirectory() {
  char buffer[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryA(buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer)
    ThrowLastError("cannot find the Windows directory");
  return std::string(buffer, length);
}

std::optional<std::string> TempDirectory() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer)
    return std::nullopt;
  std::string path(buffer, length);
  if (!DirectoryExists(path))
    return std::nullopt;
  if (path.back() != '\\')
    path += '\\';
  return path;
}

namespace {

// A folder created new in `parent` with the access list `security`, its name `prefix` and a
// suffix nobody can foresee cheaply; a taken name (whatever lies there) is skipped, never used.
std::optional<std::string> CreateFolderWithSecurity(const std::string& parent,
                                                    std::string_view prefix, const char* security) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(security, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return std::nullopt;
  const std::unique_ptr<void, LocalMemoryFree> descriptorOwner(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};

  const unsigned long seed = GetCurrentProcessId() ^ (GetTickCount() << 12);
  for (unsigned long attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    wsprintfA(suffix, "%08lX", seed + attempt * 0x9E3779B1UL);
    const std::string folder = parent + std::string(prefix) + suffix;
    if (CreateDirectoryA(folder.c_str(), &attributes))
      return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SystemTempDirectory() {
  std::string path;
  try {
    path = WindowsDirectory();
  } catch (const SystemError&) {
    return std::nullopt;
  }
  if (path.back() != '\\')
    path += '\\';
  path += "Temp\\";
  if (!DirectoryExists(path))
    return std::nullopt;
  return path;
}

std::optional<std::string> CreateAdministratorsFolder(const std::string& parent,
                                                      std::string_view prefix) {
  return CreateFolderWithSecurity(parent, prefix, kAdministratorsFolderSecurity);
}

std::optional<std::string> CreatePrivateTempFolder(std::string_view prefix,
                                                   TempFolderReaders readers) {
  const std::optional<std::string> temp = TempDirectory();
  if (!temp)
    return std::nullopt;
  return CreateFolderWithSecurity(*temp, prefix,
                                  readers == TempFolderReaders::UsersMayRead
                                      ? kUsersReadableFolderSecurity
                                      : kPrivateFolderSecurity);
}

}  // namespace platform
