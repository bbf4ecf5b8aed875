/*
 * Checks DecideUninstallEntry, which compares the location stored in an uninstall entry with the
 * directory being removed and so decides whether the entry may be deleted. The comparison of names
 * is handed in as a function, which lets the test run with its own.
 */
#include "common/run/install_location.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The system's comparison stands in as ASCII letters folded; the tests need no more.
bool EqualFoldingAscii(std::wstring_view a, std::wstring_view b) {
  // Must come first, as the loop indexes b by the length of a.
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only a to z are shifted, t becoming T; other characters, the Chinese ones included, are
    // compared by value.
    const auto fold = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    if (fold(a[i]) != fold(b[i]))
      return false;
  }
  return true;
}

TEST(InstallLocation, DecidesWhoseEntryItIs) {
  // Only letter case and a closing backslash may differ; a shared beginning is not enough, as
  // Tool2 and the parent show. An empty value counts as no location, but a lone backslash is a
  // location and names another directory.
  const struct {
    const char* name;
    std::optional<std::wstring> location;
    const wchar_t* installDir;
    EntryDecision expected;
  } cases[] = {
      {"same, both with a backslash", L"C:\\Kestro\\Tool\\", L"C:\\Kestro\\Tool\\",
       EntryDecision::Delete},
      {"the entry's without its backslash", L"C:\\Kestro\\Tool", L"C:\\Kestro\\Tool\\",
       EntryDecision::Delete},
      {"letter case differs", L"c:\\KESTRO\\tool", L"C:\\Kestro\\Tool\\", EntryDecision::Delete},
      {"another directory", L"D:\\Kestro\\Tool\\", L"C:\\Kestro\\Tool\\",
       EntryDecision::AnotherDirectory},
      {"a directory inside", L"C:\\Kestro\\Tool\\bin", L"C:\\Kestro\\Tool\\",
       EntryDecision::AnotherDirectory},
      {"a longer name on the same stem", L"C:\\Kestro\\Tool2", L"C:\\Kestro\\Tool\\",
       EntryDecision::AnotherDirectory},
      {"the parent", L"C:\\Kestro", L"C:\\Kestro\\Tool\\", EntryDecision::AnotherDirectory},
      {"a backslash only", L"\\", L"C:\\Kestro\\Tool\\", EntryDecision::AnotherDirectory},
      // A location with letters outside ASCII is compared whole, as the system compares it.
      {"Chinese name", L"C:\\\u5de5\u5177\\", L"C:\\\u5de5\u5177\\", EntryDecision::Delete},
      {"no entry or no value", std::nullopt, L"C:\\Kestro\\Tool\\",
       EntryDecision::NoInstallLocation},
      {"an empty value", L"", L"C:\\Kestro\\Tool\\", EntryDecision::NoInstallLocation},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideUninstallEntry(c.location, c.installDir, EqualFoldingAscii), c.expected)
        << c.name;
}

}  // namespace
}  // namespace common
