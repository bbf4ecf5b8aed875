/*
 * Checks the text written for a list of entries and for the uninstaller's INI file, byte for byte.
 */
#include "common/manifest_list.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ManifestList, EveryEntryEndsWithCrLf) {
  // An empty list gives no text at all, but an empty entry still gets its own line end.
  const struct {
    std::vector<std::string> entries;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{"C:\\a.txt"}, "C:\\a.txt\r\n"},
      {{"C:\\a\\", "", "C:\\\xD6\xD0\\\x96\x5C.txt"},
       "C:\\a\\\r\n\r\nC:\\\xD6\xD0\\\x96\x5C.txt\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ManifestListText(c.entries), c.text);
}

TEST(ManifestList, UninstallIniHasThreeLines) {
  EXPECT_EQ(UninstallIniText(1, "Tool \xB9\xA4\xBE\xDF"),
            "[Language]\r\niLanguage=1\r\ntitle=Tool \xB9\xA4\xBE\xDF\r\n");
  // The writer puts out language 7 unchanged; it applies no range check.
  EXPECT_EQ(UninstallIniText(7, "T"), "[Language]\r\niLanguage=7\r\ntitle=T\r\n");
}

}  // namespace
}  // namespace common
