// Installation in Traditional Chinese, run with ANSI code page 950 (Big5).
#include <string>
#include <vector>

#include "platform/shell_link.h"
#include "tests/win/engine/engine_fixture.h"

namespace test_support {
namespace {

// Installs under code page 950, where a character's second byte can be 5C, the code of a
// backslash. One test gives a folder and a file such a name and compares the disk, the shortcut
// and the manifests byte for byte; the other trims a destination that ends in such a byte.
const std::string kUninstallName = "\xA8\xF8\xB8\xFC";  // Big5 卸載
const std::string kTrail5C = "\xB3\x5C";                // Big5 許, second byte "\"

class TraditionalChinese : public EngineTest {
 protected:
  TraditionalChinese() : EngineTest(950) {}
};

TEST_F(TraditionalChinese, Big5NamesAndUninstallShortcut) {
  const std::string data = "big5";
  const TestPayload payload(common::PackageContents{
      .ProductTitle = "T", .Files = {{"\\" + kTrail5C + "\\" + kTrail5C + ".txt", AsBytes(data)}}});
  ASSERT_EQ(Install(payload, Request(common::kTraditionalChinese, true, false, "")).Outcome,
            setup::InstallOutcome::Completed)
      << ::testing::PrintToString(view.events);

  const std::string file = dest + "\\" + kTrail5C + "\\" + kTrail5C + ".txt";
  EXPECT_EQ(ReadWholeFile(file), data);
  // Code that split the path at each 5C byte would cut the name after B3, and the listing would
  // differ.
  EXPECT_EQ(ListDirectory(dest + "\\" + kTrail5C), std::vector<std::string>{kTrail5C + ".txt"});
  const std::string link = programs + "\\" + kUninstallName + ".lnk";
  EXPECT_EQ(ListDirectory(programs), std::vector<std::string>{kUninstallName + ".lnk"});
  EXPECT_EQ(platform::ReadShellLink(link).Path, dest + "\\unInstall.exe");
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"),
            CrLfLines({dest + "\\unInstall.ini", file, link}));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"), CrLfLines({dest + "\\" + kTrail5C + "\\"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\unInstall.ini"), "[Language]\r\niLanguage=2\r\ntitle=T\r\n");
}

TEST_F(TraditionalChinese, DestinationEndingInACharacterWhoseSecondByteIsABackslash) {
  const std::string chosen = temp / "\xA6\xA8\xA5\x5C";  // Big5 成功: 功 is A5 5C
  ExpectInstallTrimmedTo(chosen + "\\ ", chosen, common::kTraditionalChinese);
}

}  // namespace
}  // namespace test_support
