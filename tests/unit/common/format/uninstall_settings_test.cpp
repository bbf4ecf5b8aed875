/*
 * Settles the uninstaller's language and title in two stages. Reading the ini text is lenient:
 * what is missing or malformed becomes language 1 or an empty title, and an integer outside the
 * tables is passed on as it stands. The later steps close those gaps: an empty title falls back to
 * the program's resource and then to the build's title, and the display language is brought inside
 * 0 to 2.
 */
#include "common/format/uninstall_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/format/installer_layout.h"
#include "common/format/manifest_list.h"

namespace common {
namespace {

// The first two inputs come from UninstallIniText, which holds writer and reader to one format. A
// language counts only when the whole value is an integer that fits: "0x" gives 1, not 0, and
// 99999999999 gives 1, while 7 and -1 come back unchanged.
TEST(UninstallSettings, LanguageAndTitleWithTheirDefaults) {
  const struct {
    const char* name;
    std::string ini;
    int language;
    std::string title;
  } cases[] = {
      {"as the installer writes it", UninstallIniText(0, "Tool"), 0, "Tool"},
      {"Traditional Chinese", UninstallIniText(2, "\xA4\x75\xA8\xE3"), 2, "\xA4\x75\xA8\xE3"},
      {"no file (empty text)", "", 1, ""},
      {"no section", "iLanguage=0\r\ntitle=T\r\n", 1, ""},
      {"another section", "[Other]\r\niLanguage=0\r\ntitle=T\r\n", 1, ""},
      {"no keys", "[Language]\r\n", 1, ""},
      {"empty title", "[Language]\r\niLanguage=2\r\ntitle=\r\n", 2, ""},
      {"language no integer", "[Language]\r\niLanguage=abc\r\ntitle=T\r\n", 1, "T"},
      {"language with trailing letters", "[Language]\r\niLanguage=0x\r\n", 1, ""},
      {"language empty", "[Language]\r\niLanguage=\r\n", 1, ""},
      {"language out of range kept", "[Language]\r\niLanguage=7\r\n", 7, ""},
      {"negative language kept", "[Language]\r\niLanguage=-1\r\n", -1, ""},
      {"language too large for an integer", "[Language]\r\niLanguage=99999999999\r\n", 1, ""},
      {"signs", "[Language]\r\niLanguage=+-2\r\n", 1, ""},
      {"names in any case, blanks around",
       " [ language ] \r\n ILANGUAGE = 0 \r\n Title =  My Tool  \r\n", 0, "My Tool"},
      {"LF line ends and no last line end", "[Language]\niLanguage=0\ntitle=T", 0, "T"},
      {"quotes removed", "[Language]\r\ntitle=\"A \"B\"\"\r\n", 1, "A \"B\""},
      {"first key wins", "[Language]\r\niLanguage=0\r\niLanguage=2\r\ntitle=A\r\ntitle=B\r\n", 0,
       "A"},
      {"keys of a later section", "[Language]\r\n[Other]\r\niLanguage=0\r\n", 1, ""},
  };
  for (const auto& c : cases) {
    const UninstallSettings settings = ReadUninstallSettings(c.ini);
    EXPECT_EQ(settings.Language, c.language) << c.name;
    EXPECT_EQ(settings.Title, c.title) << c.name;
  }
}

TEST(UninstallSettings, TitleFromTheIniThenTheProgramsResourceThenTheBuild) {
  using namespace std::string_literals;
  // One byte over the limit and exactly at it: together the two fix the limit as inclusive.
  const std::string tooLong(kMaxUninstallerTitle + 1, 'x');
  const std::string longest(kMaxUninstallerTitle, 'x');
  const struct {
    const char* name;
    std::string iniTitle;
    // No value stands for a program without the resource, a different input from an empty
    // resource, though both end in "Built".
    std::optional<std::string> resource;
    std::string shown;
  } cases[] = {
      {"the ini's title wins", "Tool", "Lumen Ledger Setup", "Tool"},
      {"no ini title: the resource", "", "Lumen Ledger Setup", "Lumen Ledger Setup"},
      {"GBK bytes are kept", "", "\xB0\xB2\xD7\xB0", "\xB0\xB2\xD7\xB0"},
      {"the longest resource", "", longest, longest},
      {"no resource: the build's", "", std::nullopt, "Built"},
      {"an empty resource: the build's", "", "", "Built"},
      {"a zero byte: the build's", "", "Lumen\0Ledger"s, "Built"},
      {"too long: the build's", "", tooLong, "Built"},
  };
  for (const auto& c : cases) {
    UninstallSettings settings;
    settings.Title = c.iniTitle;
    const auto resource = c.resource ? std::optional<std::string_view>(*c.resource) : std::nullopt;
    EXPECT_EQ(UninstallerTitle(settings, resource, "Built"), c.shown) << c.name;
  }
}

TEST(UninstallSettings, DisplayLanguageStaysInsideTheTables) {
  EXPECT_EQ(UninstallDisplayLanguage(0), 0);
  EXPECT_EQ(UninstallDisplayLanguage(1), 1);
  EXPECT_EQ(UninstallDisplayLanguage(2), 2);
  // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
  // an int; a wider literal would leave the list without a single element type.
  for (const int language : {-1, 3, 100, -2147483647 - 1})
    EXPECT_EQ(UninstallDisplayLanguage(language), 1) << language;
}

}  // namespace
}  // namespace common
