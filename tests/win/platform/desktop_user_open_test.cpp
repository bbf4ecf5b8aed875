#include "platform/desktop_user_open.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "tests/win/support/temp_directory.h"

namespace platform {
namespace {

// A batch file opened through the desktop's shell (Explorer's, or Wine's desktop) runs and
// leaves its mark.
TEST(DesktopUserOpen, TheDesktopShellOpensTheDocument) {
  test_support::TempDirectory temp;
  const std::string mark = temp / "opened.txt";
  const std::string script = temp / "open me.bat";
  WriteWholeFile(script, "@echo opened> \"" + mark + "\"\r\n");
  const DesktopOpen result = OpenAsDesktopUser(script);
  ASSERT_EQ(result, DesktopOpen::Asked);
  for (int waited = 0; waited < 200 && !FileExists(mark); ++waited)
    Sleep(50);
  EXPECT_TRUE(FileExists(mark));
}

}  // namespace
}  // namespace platform
