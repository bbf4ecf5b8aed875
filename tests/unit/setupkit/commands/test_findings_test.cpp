/*
 * Feeds small made-up installation states to the checks and compares the complete list of
 * findings, so a surplus finding fails as surely as a missing one. Each finding carries a kind, a
 * subject, what was expected and what was found. Installed files, the uninstaller's list and the
 * registry entry are checked against expected content, while the changes between two snapshots are
 * turned into findings directly. One test runs the real shell comparison, so that its output
 * format and the parser here stay in step. The last test renders findings as text and as JSON.
 */
#include "tools/setupkit/commands/test_findings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

// Passes on the address of the string's own characters, so the string has to outlive the view. The
// test below therefore keeps its content in a named local instead of passing a literal, whose
// temporary string would be gone too early.
common::ByteView View(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TestFindings, InstalledFilesAreComparedByteForByte) {
  const test::ScratchFolder folder;
  test::WriteText(folder / "same.txt", "abc");
  test::WriteText(folder / "doc/other.txt", "abd");
  test::WriteText(folder / "longer.txt", "abcd");
  // A folder under the name of an expected file: it exists, but must be reported as not being a
  // file.
  std::filesystem::create_directories(folder / "folder.txt");
  const std::string abc = "abc";
  // same.txt must yield nothing. longer.txt begins with the expected three bytes, so a comparison
  // that stopped at the expected length would miss it. For gone/missing.txt even the folder is
  // absent, which has to end in a finding and not in an error.
  const std::vector<Finding> found = CheckInstalledFiles({{"same.txt", View(abc)},
                                                          {"doc/other.txt", View(abc)},
                                                          {"longer.txt", View(abc)},
                                                          {"folder.txt", View(abc)},
                                                          {"gone/missing.txt", View(abc)}},
                                                         folder.path());
  const std::string expected =
      "3 bytes, SHA-256 BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  // All four share one expected text because each file should hold abc. The size comes before the
  // hash, so other.txt shows the same 3 bytes with another hash, and longer.txt differs in both.
  EXPECT_EQ(found, (std::vector<Finding>{
                       {kFileFinding, "doc/other.txt", expected,
                        "3 bytes, SHA-256 "
                        "A52D159F262B2C6DDB724A61840BEFC36EB30C88877A4030B65CBE86298449C9"},
                       {kFileFinding, "longer.txt", expected,
                        "4 bytes, SHA-256 "
                        "88D4266FD4E6338D13B845FCF289579D209C897823B9217DA3E161936F031589"},
                       {kFileFinding, "folder.txt", expected, "not a file"},
                       {kFileFinding, "gone/missing.txt", expected, "missing"},
                   }));
}

TEST(TestFindings, ManifestMustListEveryPayloadFileExactly) {
  // The first line, the uninstaller, is not among the files passed below and still gives no
  // finding: the check asks whether each given file is listed, not whether each line is a given
  // file.
  const std::string manifest = "C:\\App\\unInstall.exe\r\nC:\\App\\a.txt\r\nC:\\App\\b\\c.txt\r\n";
  EXPECT_EQ(CheckManifestLists({{"C:\\App\\a.txt", "a"}, {"C:\\App\\b\\c.txt", "c"}}, manifest),
            std::vector<Finding>{});
  // Another case is another path in the list the uninstaller reads; a part of a line is none.
  EXPECT_EQ(CheckManifestLists({{"C:\\App\\A.txt", "C:\\App\\A.txt"}, {"C:\\App\\b", "C:\\App\\b"}},
                               manifest),
            (std::vector<Finding>{
                {kManifestFinding, "UninstFile.txt", "lists C:\\App\\A.txt", "does not"},
                {kManifestFinding, "UninstFile.txt", "lists C:\\App\\b", "does not"}}));
}

// On 64-bit Windows the registry redirects a 32-bit program's HKLM\Software keys to Wow6432Node,
// so this is where such an entry shows up there.
constexpr char kKey[] =
    "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "Kestro.Tool";

// The installed-apps entry as regedit exports it, one line per value, `changed` replacing the
// line of that value (an empty replacement drops it).
std::string EntryListing(const std::string& key, const std::string& value = {},
                         const std::string& replacement = {}) {
  // The data is escaped twice, once for the export and once for C++. The install folder C:\App is
  // exported with a doubled backslash and is written here with four. With the default empty value
  // no name matches below, so every line is kept.
  const std::vector<std::pair<std::string, std::string>> values{
      {"DisplayIcon", "\"C:\\\\App\\\\bin\\\\tool.exe\""},
      {"DisplayName", "\"Kestro \\\"Tool\\\"\""},
      {"DisplayVersion", "\"1.2\""},
      {"EstimatedSize", "dword:00000010"},
      {"HelpLink", "\"http://127.0.0.1/help\""},
      {"InstallLocation", "\"C:\\\\App\""},
      {"NoModify", "dword:00000001"},
      {"NoRepair", "dword:00000001"},
      {"Publisher", "\"Kestro\""},
      {"QuietUninstallString", "\"\\\"C:\\\\App\\\\unInstall.exe\\\" /S\""},
      {"UninstallString", "\"\\\"C:\\\\App\\\\unInstall.exe\\\"\""}};
  // The first line has a DisplayName under another key, so a lookup by value name alone would read
  // x. The key also gets a line of its own, as a key does even when it has no values.
  std::string out = "[HKEY_LOCAL_MACHINE\\Software\\Other] \"DisplayName\"=\"x\"\n[" + key + "]\n";
  for (const auto& [name, data] : values) {
    if (name != value)
      out += "[" + key + "] \"" + name + "\"=" + data + "\n";
    else if (!replacement.empty())
      out += "[" + key + "] \"" + name + "\"=" + replacement + "\n";
  }
  return out;
}

TEST(TestFindings, RegistrationValuesAreThoseOfTheRecord) {
  // Url is empty and the listing has no value for it, which must not count as missing. HelpLink is
  // expected to hold Contact. EstimatedSize is in the listing although no argument of the check
  // states a size, and it passes too.
  const common::AppRegistration registration{.Id = "Kestro.Tool",
                                             .Name = "Kestro \"Tool\"",
                                             .Version = "1.2",
                                             .Publisher = "Kestro",
                                             .Url = {},
                                             .Contact = "http://127.0.0.1/help"};
  const std::string plainKey =
      "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kestro.Tool";
  struct Case {
    const char* Label;
    std::string Listing;
    std::vector<Finding> Expected;
  };
  // Findings give string data without quotes and escapes, as 1.2, but a dword as the export writes
  // it. In the last case the listed key is the wanted one with a 2 added, so a search for the key
  // as a mere prefix would find it. An absent key gives one finding, not one for each value.
  const Case cases[] = {
      {"as written", EntryListing(kKey), {}},
      {"in a 32-bit registry", EntryListing(plainKey), {}},
      {"a value other",
       EntryListing(kKey, "DisplayVersion", "\"1.3\""),
       {{kRegistrationFinding, std::string(kKey) + " DisplayVersion", "1.2", "1.3"}}},
      {"a value missing",
       EntryListing(kKey, "HelpLink"),
       {{kRegistrationFinding, std::string(kKey) + " HelpLink", "http://127.0.0.1/help",
         "no such value"}}},
      {"a flag off",
       EntryListing(kKey, "NoModify", "dword:00000000"),
       {{kRegistrationFinding, std::string(kKey) + " NoModify", "dword:00000001",
         "dword:00000000"}}},
      {"no key",
       EntryListing(kKey + std::string("2")),
       {{kRegistrationFinding, kKey, "the installed-apps entry", "no such key"}}},
  };
  for (const Case& c : cases) {
    // The launch path begins with its own backslash and is appended to the install folder: C:\App
    // and \bin\tool.exe give the DisplayIcon in the listing.
    EXPECT_EQ(CheckRegistration(registration, "C:\\App", "\\bin\\tool.exe", c.Listing), c.Expected)
        << c.Label;
  }
  // Without a launch path the icon is the uninstaller's.
  EXPECT_EQ(CheckRegistration(registration, "C:\\App", "", EntryListing(kKey)),
            (std::vector<Finding>{{kRegistrationFinding, std::string(kKey) + " DisplayIcon",
                                   "C:\\App\\unInstall.exe", "C:\\App\\bin\\tool.exe"}}));
}

TEST(TestFindings, PrefixChangesNameThePathOrKey) {
  // Each line is a mark, a blank, and then a path or a bracketed key that a value may follow. The
  // data a] b holds the same bracket and blank that end the key, so splitting at the last such
  // pair would cut the line in the wrong place.
  const std::string changes =
      "+ C:/App/left.txt\n"
      "+ [HKEY_CURRENT_USER\\Software\\Kestro]\n"
      "+ [HKEY_CURRENT_USER\\Software\\Kestro] \"Mode\"=\"a] b\"\n"
      "- C:/users/Public/Documents\n"
      "- [HKEY_CURRENT_USER\\Environment] \"TEMP\"=\"x\"\n";
  // A plus means something was left behind and is expected absent, a minus that something was lost
  // and is expected present. The value text of a registry line therefore stands on the found side
  // for a plus and on the expected side for a minus, while the subject stays the key alone.
  EXPECT_EQ(
      PrefixChangeFindings(changes),
      (std::vector<Finding>{
          {kLeftFileFinding, "C:/App/left.txt", "absent", "present"},
          {kLeftRegistryFinding, "[HKEY_CURRENT_USER\\Software\\Kestro]", "absent", "the key"},
          {kLeftRegistryFinding, "[HKEY_CURRENT_USER\\Software\\Kestro]", "absent",
           "\"Mode\"=\"a] b\""},
          {kLostFileFinding, "C:/users/Public/Documents", "present", "absent"},
          {kLostRegistryFinding, "[HKEY_CURRENT_USER\\Environment]", "\"TEMP\"=\"x\"", "absent"},
      }));
  EXPECT_EQ(PrefixChangeFindings(""), std::vector<Finding>{});
  // No mark, an unknown mark, and a mark with nothing after it. Only a wholly empty text means
  // that nothing changed.
  for (const char* bad : {"C:/App\n", "* C:/App\n", "+\n"})
    EXPECT_THROW(PrefixChangeFindings(bad), InputError) << bad;
}

// The comparison of two snapshots by the shared shell functions, read as findings: only what
// differs, in both directions.
TEST(TestFindings, SharedComparisonOfTwoSnapshots) {
  const test::ScratchFolder folder;
  test::WriteText(folder / "before.files", "C:/a\nC:/b\n");
  test::WriteText(folder / "after.files", "C:/a\nC:/c\n");
  test::WriteText(folder / "before.registry", "[HKEY_USERS\\S\\K]\n");
  test::WriteText(folder / "after.registry",
                  "[HKEY_USERS\\S\\K]\n[HKEY_USERS\\S\\K] \"v\"=\"1\"\n");
  const std::string support =
      (test::kSourceRoot / "tools/setupkit/support/prefix_state.sh").string();
  // The underscore fills $0, so the script and the two snapshots arrive as $1 to $3. Each snapshot
  // is passed as a name without its ending, since the pair of .files and .registry belongs
  // together.
  const std::string command = "bash -c 'source \"$1\" && prefix_changes \"$2\" \"$3\"' _ '" +
                              support + "' '" + (folder / "before").string() + "' '" +
                              (folder / "after").string() + "' > '" +
                              (folder / "changes").string() + "'";
  // Stops the test here on failure, as the changes file read next would then not hold a complete
  // comparison.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(PrefixChangeFindings(test::AsString(test::ReadBytes(folder / "changes"))),
            (std::vector<Finding>{
                {kLeftFileFinding, "C:/c", "absent", "present"},
                {kLeftRegistryFinding, "[HKEY_USERS\\S\\K]", "absent", "\"v\"=\"1\""},
                {kLostFileFinding, "C:/b", "present", "absent"},
            }));
}

TEST(TestFindings, ReportsNameEveryFinding) {
  // No verdict is passed in: the report with an empty list of findings reads as passed, and the
  // one with a finding as failed.
  const TestReport passed{"setup.exe", {"3 payload files"}, {}};
  EXPECT_EQ(ReportText(passed), "setup.exe\n\nchecked\n  3 payload files\n\nall holds\n");
  EXPECT_EQ(ReportJson(passed),
            "{\"installer\":\"setup.exe\",\"passed\":true,\"checked\":[\"3 payload files\"],"
            "\"findings\":[]}\n");
  // The subject and the value hold a backslash and quotes. The text report shows them as they are,
  // while the JSON must escape them to stay readable.
  const TestReport failed{
      "setup.exe", {}, {{kLeftRegistryFinding, "[HKLM\\K]", "absent", "\"v\"=\"1\""}}};
  EXPECT_EQ(ReportText(failed),
            "setup.exe\n\nchecked\n\nfindings (1)\n  left registry: [HKLM\\K]\n"
            "    expected: absent\n    found:    \"v\"=\"1\"\n");
  EXPECT_EQ(ReportJson(failed),
            "{\"installer\":\"setup.exe\",\"passed\":false,\"checked\":[],\"findings\":[{\"kind\":"
            "\"left registry\",\"subject\":\"[HKLM\\\\K]\",\"expected\":\"absent\",\"actual\":"
            "\"\\\"v\\\"=\\\"1\\\"\"}]}\n");
}

}  // namespace
}  // namespace setupkit
