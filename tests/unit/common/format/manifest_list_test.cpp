/*
 * Checks the text of the manifest list and of the uninstall ini byte for byte, and that
 * ParseManifestList takes back what ManifestListText writes, including empty entries and GBK names
 * whose second byte is 0x5C.
 */
#include "common/format/manifest_list.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ManifestList, EveryEntryEndsWithCrLf) {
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
  EXPECT_EQ(UninstallIniText(7, "T"), "[Language]\r\niLanguage=7\r\ntitle=T\r\n");
}

// CR LF, a lone LF and a lone CR each end one line, so LF CR counts as two ends with an empty
// entry between them. An end at the very end of the text adds no further entry, and a last line
// without one still counts.
TEST(ManifestList, ParsesLinesAsTheInstallerWritesThem) {
  const struct {
    std::string text;
    std::vector<std::string> entries;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"C:\\a.txt\r\n", {"C:\\a.txt"}},
      {"C:\\a.txt", {"C:\\a.txt"}},
      {"C:\\a\\\r\n\r\nC:\\b\r\n", {"C:\\a\\", "", "C:\\b"}},
      {"a\nb\rc\r\n\r\n", {"a", "b", "c", ""}},
      {"a\n\rb", {"a", "", "b"}},
      // A BOM is no line end: it stays in the first entry.
      {"\xEF\xBB\xBF"
       "C:\\a\r\n",
       {"\xEF\xBB\xBF"
        "C:\\a"}},
      // GBK 乗 (81 5C) and a trailing blank are kept.
      {"C:\\\x81\x5C \r\n", {"C:\\\x81\x5C "}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseManifestList(c.text), c.entries) << "\"" << c.text << "\"";
  const std::vector<std::string> entries = {"C:\\x\\", "", "C:\\y.txt"};
  EXPECT_EQ(ParseManifestList(ManifestListText(entries)), entries);
}

}  // namespace
}  // namespace common
