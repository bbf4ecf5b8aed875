#include "platform/folder_security.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

constexpr char kInstallingUser[] = "S-1-5-21-1-2-3-1001";

// The lists Windows gives these folders, as `icacls` and the security descriptor strings of a
// Windows 10 machine show them, read through the system's own parser.
TEST(FolderSecurity, TheListsOfRealFoldersAreJudgedAsTheyProtect) {
  const struct {
    const char* folder;
    const char* sddl;
    common::FolderRole role;
    bool othersMayWrite;
  } cases[] = {
      {"C:\\",
       "O:SYG:SYD:(A;OICIIO;GA;;;CO)(A;OICI;FA;;;SY)(A;;0x1301bf;;;AU)"
       "(A;OICIIO;SDGXGWGR;;;AU)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)",
       common::FolderRole::ParentOfNew, true},
      {"D:\\ (a data drive)",
       "O:BAG:SYD:(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;;0x1301bf;;;AU)"
       "(A;OICIIO;SDGXGWGR;;;AU)(A;OICI;0x1200a9;;;BU)",
       common::FolderRole::ParentOfNew, true},
      {"C:\\Program Files",
       "O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"
       "D:PAI(A;;FA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)"
       "(A;CIIO;GA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)"
       "(A;;0x1301bf;;;SY)(A;OICIIO;GA;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;BA)"
       "(A;;0x1200a9;;;BU)(A;OICIIO;GXGR;;;BU)(A;OICIIO;GA;;;CO)"
       "(A;;0x1200a9;;;S-1-15-2-1)(A;OICIIO;GXGR;;;S-1-15-2-1)",
       common::FolderRole::ParentOfNew, false},
      {"C:\\Tools, made by a standard user",
       "O:S-1-5-21-1-2-3-1002D:AI(A;OICIID;FA;;;SY)(A;OICIID;FA;;;BA)(A;ID;0x1301bf;;;AU)"
       "(A;OICIIOID;SDGXGWGR;;;AU)(A;OICIID;0x1200a9;;;BU)",
       common::FolderRole::Destination, true},
      {"C:\\Tools, made by this run before",
       "O:BAD:AI(A;OICIID;FA;;;SY)(A;OICIID;FA;;;BA)(A;OICIID;0x1200a9;;;BU)",
       common::FolderRole::Destination, false},
  };
  for (const auto& c : cases) {
    const std::optional<common::FolderAccess> access = FolderAccessFromSddl(c.sddl);
    ASSERT_TRUE(access.has_value()) << c.folder;
    EXPECT_EQ(common::LetsOthersWrite(*access, c.role, kInstallingUser), c.othersMayWrite)
        << c.folder;
  }
}

TEST(FolderSecurity, TheProtectedListLetsNoOtherUserWrite) {
  const std::optional<common::FolderAccess> access =
      FolderAccessFromSddl(std::string("O:BA") + common::kProtectedDestinationSddl);
  ASSERT_TRUE(access.has_value());
  EXPECT_FALSE(common::LetsOthersWrite(*access, common::FolderRole::Destination, ""));
  EXPECT_EQ(access->Entries.size(), 3u);
}

// Wine keeps no access lists of its own on these machines (it derives them from the Unix
// permissions), so what is read back here is what the system answers, not what was set; on
// Windows it is the protected list itself.
TEST(FolderSecurity, AFolderMadeProtectedReadsBackAsOneOthersCannotWrite) {
  test_support::TempDirectory temp;
  const std::string folder = temp / "App";
  CreateProtectedDirectory(folder);
  const std::optional<common::FolderAccess> access = ReadFolderAccess(folder);
  ASSERT_TRUE(access.has_value());
  EXPECT_FALSE(common::LetsOthersWrite(*access, common::FolderRole::Destination, ProcessUserSid()));
  ProtectExistingDirectory(folder);
  EXPECT_FALSE(common::LetsOthersWrite(*ReadFolderAccess(folder), common::FolderRole::Destination,
                                       ProcessUserSid()));
  // A name that is taken is no protected folder of ours.
  EXPECT_THROW(CreateProtectedDirectory(folder), SystemError);
}

TEST(FolderSecurity, ProcessUserSidIsAUserSid) {
  EXPECT_EQ(ProcessUserSid().rfind("S-1-5-", 0), 0u) << ProcessUserSid();
}

}  // namespace
}  // namespace platform
