/*
 * Reads the owner and access list of a folder into a portable form and puts the protected list on
 * folders. Descriptors taken from a folder and those parsed from a string both pass through
 * FolderAccessOf, so they are read by the same rules. The two functions that change folders take
 * their list from ProtectedDescriptor. Reading reports failure as an empty result, while changing
 * a folder throws.
 */
#include "platform/folder_security.h"

#include <windows.h>
// windows.h first: the security headers need its types.
#include <aclapi.h>
#include <sddl.h>

#include <memory>

#include "platform/errors.h"
#include "platform/file_handle.h"

namespace platform {
namespace {

// The system hands out SID strings and security descriptors from the local heap, so one deleter
// serves both.
struct LocalMemoryFree {
  void operator()(void* memory) const noexcept { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalMemoryFree>;

std::string SidText(PSID sid) {
  char* text = nullptr;
  if (sid == nullptr || !ConvertSidToStringSidA(sid, &text))
    return {};
  // Takes ownership before the return: the result string is built from the text first, and the
  // system's copy is freed afterwards.
  const LocalMemory owner(text);
  return text;
}

// The owner and list pointers point into `descriptor`, which must therefore outlive the call; the
// result holds copies and does not depend on it.
std::optional<common::FolderAccess> FolderAccessOf(PSECURITY_DESCRIPTOR descriptor) {
  PSID ownerSid = nullptr;
  BOOL defaulted = FALSE;
  if (!GetSecurityDescriptorOwner(descriptor, &ownerSid, &defaulted))
    return std::nullopt;
  BOOL present = FALSE;
  PACL list = nullptr;
  if (!GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted))
    return std::nullopt;
  // An absent list and a null one both give HasList false, since Windows then grants everyone full
  // access. A list with no entries grants nobody anything and gives HasList true with empty
  // Entries.
  common::FolderAccess access{
      .OwnerSid = SidText(ownerSid), .HasList = present && list != nullptr, .Entries = {}};
  if (!access.HasList)
    return access;
  for (DWORD index = 0; index < list->AceCount; ++index) {
    void* entry = nullptr;
    if (!GetAce(list, index, &entry))
      return std::nullopt;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    // An entry of another type is still recorded, with Allows false, an empty Sid and a zero Mask.
    common::AccessEntry read{.Sid = {},
                             .Allows = header->AceType == ACCESS_ALLOWED_ACE_TYPE,
                             .Flags = header->AceFlags,
                             .Mask = 0};
    // Allowed and denied entries share one layout: header, mask, then the SID.
    if (header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_DENIED_ACE_TYPE) {
      const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
      read.Mask = allowed->Mask;
      // SidStart is the first DWORD of a SID stored in place at the end of the entry, so its
      // address is the SID's address.
      read.Sid = SidText(const_cast<DWORD*>(&allowed->SidStart));
    }
    access.Entries.push_back(std::move(read));
  }
  return access;
}

// The protected list as a security descriptor, with the administrators as owner when asked.
LocalMemory ProtectedDescriptor(bool withOwner) {
  const std::string sddl = std::string(withOwner ? "O:BA" : "") + common::kProtectedDestinationSddl;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr))
    ThrowLastError("cannot build the access list for the installation directory");
  return LocalMemory(descriptor);
}

}  // namespace

std::optional<common::FolderAccess> ReadFolderAccess(const std::string& path) {
  // Without backup semantics CreateFileA cannot open a directory.
  const FileHandle folder(CreateFileA(
      path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!folder.valid())
    return std::nullopt;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(folder.get(), SE_FILE_OBJECT,
                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return std::nullopt;
  const LocalMemory owner(descriptor);
  return FolderAccessOf(descriptor);
}

std::optional<common::FolderAccess> FolderAccessFromSddl(const std::string& sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr))
    return std::nullopt;
  const LocalMemory owner(descriptor);
  return FolderAccessOf(descriptor);
}

std::string ProcessUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return {};
  const FileHandle tokenOwner(token);
  // The system puts the SID behind the structure that points to it, so room for the longest SID
  // lets one call suffice: 16 + 68 = 84 bytes in a 64-bit build.
  alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD length = 0;
  if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length))
    return {};
  return SidText(reinterpret_cast<const TOKEN_USER*>(buffer)->User.Sid);
}

void CreateProtectedDirectory(const std::string& path) {
  // The owner is left to the system: an elevated administrator's folders belong to the
  // administrators already.
  const LocalMemory descriptor = ProtectedDescriptor(false);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  if (!CreateDirectoryA(path.c_str(), &attributes))
    ThrowLastError("cannot create " + path);
}

void ProtectExistingDirectory(const std::string& path) {
  // Deletion is not shared, so the folder cannot be renamed or removed while its list is being
  // replaced.
  const FileHandle folder(CreateFileA(
      path.c_str(), READ_CONTROL | WRITE_DAC | WRITE_OWNER, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!folder.valid())
    ThrowLastError("cannot protect " + path);
  BY_HANDLE_FILE_INFORMATION facts{};
  if (!GetFileInformationByHandle(folder.get(), &facts))
    ThrowLastError("cannot protect " + path);
  // Judged on the open handle, so the object checked is the one whose list changes.
  if ((facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    throw SystemError("cannot protect " + path + ": it is a link, a junction or no folder",
                      ERROR_DIRECTORY);
  const LocalMemory descriptor = ProtectedDescriptor(true);
  // Both pointers will point into `descriptor`, which has to live until SetSecurityInfo returns.
  PSID owner = nullptr;
  PACL list = nullptr;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  if (!GetSecurityDescriptorOwner(descriptor.get(), &owner, &defaulted) ||
      !GetSecurityDescriptorDacl(descriptor.get(), &present, &list, &defaulted))
    ThrowLastError("cannot protect " + path);
  // The protected flag keeps entries of the parent folder from being inherited into the new list.
  const DWORD result = SetSecurityInfo(
      folder.get(), SE_FILE_OBJECT,
      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
      owner, nullptr, list, nullptr);
  // SetSecurityInfo returns its error code directly, so that code is passed on instead of the
  // thread's last error.
  if (result != ERROR_SUCCESS)
    throw SystemError("cannot protect " + path, result);
}

}  // namespace platform
