/*
 * Judges a folder in two stages: LetsOthersWrite first looks at the missing list and the owner,
 * which settle the answer alone, and only then puts each entry through Counts, where one hit is
 * enough.
 */
#include "common/run/folder_access.h"

#include <algorithm>
#include <array>

namespace common {
namespace {

// The groups every ordinary user belongs to.
constexpr std::array<std::string_view, 4> kEveryUserSids = {
    "S-1-1-0",       // Everyone
    "S-1-5-11",      // Authenticated Users
    "S-1-5-32-545",  // Users
    "S-1-5-4",       // INTERACTIVE
};

constexpr std::uint32_t kWriteData = 0x0002;      // also: add a file
constexpr std::uint32_t kAppendData = 0x0004;     // also: add a folder
constexpr std::uint32_t kWriteExtended = 0x0010;  // write extended attributes
constexpr std::uint32_t kDeleteChild = 0x0040;    // delete what the folder holds
constexpr std::uint32_t kWriteAttributes = 0x0100;
constexpr std::uint32_t kDelete = 0x0001'0000;
constexpr std::uint32_t kWriteDac = 0x0004'0000;
constexpr std::uint32_t kWriteOwner = 0x0008'0000;
constexpr std::uint32_t kGenericAll = 0x1000'0000;
constexpr std::uint32_t kGenericWrite = 0x4000'0000;
// One of these bits in a mask is enough. The generic rights are tested as well, since an entry may
// carry them instead of the specific bits.
constexpr std::uint32_t kWriteRights = kWriteData | kAppendData | kWriteExtended | kDeleteChild |
                                       kWriteAttributes | kDelete | kWriteDac | kWriteOwner |
                                       kGenericAll | kGenericWrite;

bool IsEveryUser(std::string_view sid) {
  return std::find(kEveryUserSids.begin(), kEveryUserSids.end(), sid) != kEveryUserSids.end();
}

// The test for an empty `installingUserSid` keeps an unknown user from matching an owner that is
// empty too.
bool IsTrustedOwner(std::string_view sid, std::string_view installingUserSid) {
  return sid == kSystemSid || sid == kAdministratorsSid || sid == kTrustedInstallerSid ||
         (!installingUserSid.empty() && sid == installingUserSid);
}

bool Counts(const AccessEntry& entry, FolderRole role) {
  if (!entry.Allows || !IsEveryUser(entry.Sid) || (entry.Mask & kWriteRights) == 0)
    return false;
  if (role == FolderRole::Destination)
    return true;
  const bool inherited = (entry.Flags & (kObjectInherit | kContainerInherit)) != 0;
  const bool appliesHere = (entry.Flags & kInheritOnly) == 0;
  // An entry on a parent matters if a new folder inherits it, or if it acts on the parent itself
  // and allows deleting children. Users with flags 0 and mask 0x0002 may only add files beside the
  // destination, which does not count; with mask 0x0040 it does.
  return inherited || (appliesHere && (entry.Mask & (kDeleteChild | kGenericAll)) != 0);
}

}  // namespace

bool LetsOthersWrite(const FolderAccess& folder, FolderRole role,
                     std::string_view installingUserSid) {
  if (!folder.HasList || !IsTrustedOwner(folder.OwnerSid, installingUserSid))
    return true;
  return std::any_of(folder.Entries.begin(), folder.Entries.end(),
                     [role](const AccessEntry& entry) { return Counts(entry, role); });
}

}  // namespace common
