#pragma once
// Who may change what is put into a folder. The programs run with administrator rights and run
// or load what they install (component DLLs, the uninstaller, the launch program): a destination
// that ordinary users may write into lets one of them swap a file the moment it is written and
// have it run as administrator. This decides, from a folder's owner and access list, whether the
// destination needs a list of its own; the platform reads the lists and sets them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Security identifiers in their string form.
inline constexpr char kSystemSid[] = "S-1-5-18";
inline constexpr char kAdministratorsSid[] = "S-1-5-32-544";
inline constexpr char kTrustedInstallerSid[] =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// One entry of an access list, as the system stores it.
struct AccessEntry {
  std::string Sid;
  bool Allows = true;      // an access-allowed entry; false for any other kind
  std::uint8_t Flags = 0;  // the inheritance flags below
  std::uint32_t Mask = 0;  // the rights
};
inline constexpr std::uint8_t kObjectInherit = 0x01;
inline constexpr std::uint8_t kContainerInherit = 0x02;
inline constexpr std::uint8_t kInheritOnly = 0x08;

struct FolderAccess {
  std::string OwnerSid;
  bool HasList = true;  // false: no access list at all, which lets everyone do everything
  std::vector<AccessEntry> Entries;
};

enum class FolderRole {
  ParentOfNew,  // the nearest existing folder above a destination that is still to be made
  Destination,  // an existing, empty destination
};

// Whether users other than the system and the administrators may write, delete or change rights
// in what the destination will hold, judged on `folder` in `role`:
// - no access list at all;
// - an owner other than the system, the administrators, TrustedInstaller or `installingUserSid`
//   (the user this elevated run belongs to): a folder an ordinary user made is theirs, and its
//   owner may change its list at will;
// - an access-allowed entry for Everyone, Authenticated Users, Users or INTERACTIVE granting any
//   right to write, append, add, delete, change attributes, rights or owner (specific or
//   generic). For a parent only entries that a new folder inherits count, or one letting them
//   delete its children; for the destination itself, every entry.
// Entries for CREATOR OWNER count not: inherited, they grant the folder's creator, this run.
// Deny entries are not weighed, so a list they narrow is judged as if they were absent.
bool LetsOthersWrite(const FolderAccess& folder, FolderRole role,
                     std::string_view installingUserSid);

// The access list a destination gets when its place lets others write: full control for the
// system and the administrators, read and execute for the users, inherited by everything below,
// nothing inherited from above. Security descriptor string form.
inline constexpr char kProtectedDestinationSddl[] =
    "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

}  // namespace common
