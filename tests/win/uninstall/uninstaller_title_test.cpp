// The uninstaller's title as its windows read it: unInstall.ini's, else the title resource the
// builder wrote into the program (this test program carries one).

#include <gtest/gtest.h>

#include "common/format/installer_layout.h"
#include "tests/win/support/temp_directory.h"
#include "uninstall/uninstaller_state.h"

namespace test_support {
namespace {

TEST(UninstallerTitle, TheIniThenTheProgramsTitleResource) {
  TempDirectory dir;
  EXPECT_EQ(uninstall::ReadUninstallerState(dir.path() + "\\").Title, "Lumen Ledger");
  WriteFileForTest(dir / common::kUninstallIniFile, "[Language]\r\niLanguage=0\r\ntitle=\r\n");
  EXPECT_EQ(uninstall::ReadUninstallerState(dir.path() + "\\").Title, "Lumen Ledger");
  WriteFileForTest(dir / common::kUninstallIniFile, "[Language]\r\niLanguage=0\r\ntitle=Tool\r\n");
  const uninstall::UninstallerState state = uninstall::ReadUninstallerState(dir.path() + "\\");
  EXPECT_EQ(state.Title, "Tool");
  EXPECT_EQ(state.Language, 0);
}

}  // namespace
}  // namespace test_support
