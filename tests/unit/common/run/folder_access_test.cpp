/*
 * Checks LetsOthersWrite, which judges from a folder's owner and access list whether someone other
 * than the system, the administrators and the installing user could write in it. Each folder is
 * judged in two roles: as the parent of a directory still to be made, where inherited rights
 * matter, and as the destination itself, where rights on the folder count as well. Folder supplies
 * the entries common to nearly all cases, and a case adds only what makes it different.
 */
#include "common/run/folder_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

constexpr char kInstallingUser[] = "S-1-5-21-1-2-3-1001";
constexpr char kOtherUser[] = "S-1-5-21-1-2-3-1002";
constexpr std::uint8_t kBoth = kObjectInherit | kContainerInherit;
constexpr std::uint32_t kFullControl = 0x001F01FF;
constexpr std::uint32_t kReadExecute = 0x001200A9;
constexpr std::uint32_t kModify = 0x001301BF;
// On a directory, the first right allows new subfolders but gives nothing over existing ones, so
// it counts for the destination only. The second allows deleting a child whatever the child's own
// list says, so it counts for the parent too.
constexpr std::uint32_t kAddFolder = 0x0004;
constexpr std::uint32_t kDeleteChild = 0x0040;
// Generic rights use the top bits, here read 8 plus execute 2. An inherit-only entry can hold them
// unmapped, so the check must understand them beside the specific file rights.
constexpr std::uint32_t kGenericReadExecute = 0xA000'0000;
constexpr std::uint32_t kGenericWrite = 0x4000'0000;
constexpr std::uint32_t kGenericAll = 0x1000'0000;

const AccessEntry kSystemFull{kSystemSid, true, kBoth, kFullControl};
const AccessEntry kAdministratorsFull{kAdministratorsSid, true, kBoth, kFullControl};

FolderAccess Folder(std::string owner, std::vector<AccessEntry> extra) {
  // The true says that an access list exists. Without one Windows grants everyone full access,
  // hence the separate case that sets it to false.
  FolderAccess folder{std::move(owner), true, {kSystemFull, kAdministratorsFull}};
  folder.Entries.insert(folder.Entries.end(), extra.begin(), extra.end());
  return folder;
}

TEST(FolderAccess, WhoElseMayWriteInTheDestination) {
  // An inherit-only entry does not apply to the folder itself but to what is made in it, so a
  // write right there counts in both roles. An entry for one named user does not count, though the
  // same user as owner does, since an owner can rewrite the access list.
  const struct {
    const char* name;
    FolderAccess folder;
    bool parentLetsOthersWrite;
    bool destinationLetsOthersWrite;
  } cases[] = {
      // Program Files: read and execute for the users, full control for whoever makes a folder.
      {"program files",
       Folder(kTrustedInstallerSid,
              {{"S-1-5-32-545", true, 0, kReadExecute},
               {"S-1-5-32-545", true, kBoth | kInheritOnly, kGenericReadExecute},
               {"S-1-3-0", true, kBoth | kInheritOnly, kGenericAll}}),
       false, false},
      // A system drive's root: folders made there inherit Modify for every signed-in user.
      {"drive root",
       Folder(kSystemSid, {{"S-1-5-11", true, 0, kModify},
                           {"S-1-5-11", true, kBoth | kInheritOnly, 0xE001'0000}}),
       true, true},
      // Adding folders to the root itself hands no right over what our folder holds.
      {"add folders here only", Folder(kSystemSid, {{"S-1-5-11", true, 0, kAddFolder}}), false,
       true},
      {"delete children here", Folder(kSystemSid, {{"S-1-5-32-545", true, 0, kDeleteChild}}), true,
       true},
      {"everyone generic write, inherited",
       Folder(kSystemSid, {{"S-1-1-0", true, kBoth | kInheritOnly, kGenericWrite}}), true, true},
      {"interactive modify", Folder(kAdministratorsSid, {{"S-1-5-4", true, kBoth, kModify}}), true,
       true},
      {"users read and execute",
       Folder(kAdministratorsSid, {{"S-1-5-32-545", true, kBoth, kReadExecute}}), false, false},
      {"a user of their own", Folder(kAdministratorsSid, {{kOtherUser, true, kBoth, kFullControl}}),
       false, false},
      {"users denied writing",
       Folder(kAdministratorsSid, {{"S-1-5-32-545", false, kBoth, kModify}}), false, false},
      {"owned by another user", Folder(kOtherUser, {}), true, true},
      {"owned by the installing user", Folder(kInstallingUser, {}), false, false},
      {"no access list", FolderAccess{kSystemSid, false, {}}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LetsOthersWrite(c.folder, FolderRole::ParentOfNew, kInstallingUser),
              c.parentLetsOthersWrite)
        << c.name;
    EXPECT_EQ(LetsOthersWrite(c.folder, FolderRole::Destination, kInstallingUser),
              c.destinationLetsOthersWrite)
        << c.name;
  }
}

TEST(FolderAccess, NoInstallingUserTrustsNoUserOwner) {
  // With an empty user no owner can match as the installing one, so a folder that passes in the
  // table fails here; ownership by the administrators still passes.
  EXPECT_TRUE(LetsOthersWrite(Folder(kInstallingUser, {}), FolderRole::ParentOfNew, ""));
  EXPECT_FALSE(LetsOthersWrite(Folder(kAdministratorsSid, {}), FolderRole::ParentOfNew, ""));
}

}  // namespace
}  // namespace common
