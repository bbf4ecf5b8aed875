#include "tools/setupkit/pe/import_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/setupkit/pe/pe_test_support.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

using test::Damaged;

// The DLLs that Windows always maps from the system directory, whatever the search path holds:
// ntdll.dll, which the loader maps into every process first, and the names of the registry key
// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10 and 11 (the
// "Known DLLs" of Microsoft's "Dynamic-link library search order"), with kernelbase.dll, which
// kernel32.dll brings in from there. A static import of any other DLL is looked for beside the
// program first, before the program's own code can limit the search: in a downloads folder, a
// planted DLL of that name would run with the installer's rights.
const char* const kKnownDlls[] = {
    "advapi32.dll", "clbcatq.dll", "combase.dll",  "comdlg32.dll", "coml2.dll",    "difxapi.dll",
    "gdi32.dll",    "gdiplus.dll", "imagehlp.dll", "imm32.dll",    "kernel32.dll", "kernelbase.dll",
    "msctf.dll",    "msvcrt.dll",  "normaliz.dll", "nsi.dll",      "ntdll.dll",    "ole32.dll",
    "oleaut32.dll", "psapi.dll",   "rpcrt4.dll",   "sechost.dll",  "setupapi.dll", "shcore.dll",
    "shell32.dll",  "shlwapi.dll", "user32.dll",   "wldap32.dll",  "ws2_32.dll",
};

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The DLLs `file` imports that are not known DLLs, as the file spells them.
std::vector<std::string> UnknownImports(const std::filesystem::path& file) {
  const PeImage image(test::ReadBytes(file), file.filename().string());
  std::vector<std::string> unknown;
  for (const std::string& name : ImportedDllNames(image)) {
    if (std::ranges::find(kKnownDlls, Lower(name), [](const char* known) {
          return std::string(known);
        }) == std::end(kKnownDlls))
      unknown.push_back(name);
  }
  return unknown;
}

TEST(ImportTable, ListsTheImportedDllsInTableOrder) {
  const std::vector<std::string> names =
      ImportedDllNames(PeImage(test::ReadBytes(test::kStub32), "stub32.exe"));
  EXPECT_NE(std::ranges::find(names, "KERNEL32.dll"), names.end())
      << ::testing::PrintToString(names);
  const std::vector<std::string> importer =
      ImportedDllNames(PeImage(test::ReadBytes(VERSION_IMPORTER), "version_importer.exe"));
  EXPECT_NE(std::ranges::find(importer, "VERSION.dll"), importer.end())
      << ::testing::PrintToString(importer);
}

// The check names a DLL outside the known ones: it would let a planted version.dll in.
TEST(ImportTable, AnImportOfAnotherDllIsNamed) {
  EXPECT_EQ(UnknownImports(VERSION_IMPORTER), std::vector<std::string>{"VERSION.dll"});
}

TEST(ImportTable, DamagedTablesAreRefusedWithTheFileName) {
  const PeImage stub(test::ReadBytes(test::kStub32), "stub32.exe");
  const std::size_t directory = stub.directoryOffset(kImportDirectory);
  const std::uint32_t table = stub.directory(kImportDirectory).VirtualAddress;
  const std::size_t firstName =
      stub.sections()[static_cast<std::size_t>(stub.SectionOf(table))].PointerToRawData +
      (table - stub.sections()[static_cast<std::size_t>(stub.SectionOf(table))].VirtualAddress) +
      12;
  struct Case {
    const char* Label;
    common::Bytes Bytes;
    const char* Reason;
  };
  const Case cases[] = {
      {"table in no section",
       Damaged([&](common::Bytes& b) { StoreU32(&b[directory], 0x7FFFFF00); }), "in no section"},
      {"name in no section",
       Damaged([&](common::Bytes& b) { StoreU32(&b[firstName], 0x7FFFFF00); }), "in no section"},
  };
  for (const Case& c : cases) {
    try {
      ImportedDllNames(PeImage(c.Bytes, "damaged.exe"));
      ADD_FAILURE() << c.Label << ": accepted";
    } catch (const InputError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("damaged.exe"), std::string::npos) << c.Label << ": " << what;
      EXPECT_NE(what.find(c.Reason), std::string::npos) << c.Label << ": " << what;
    }
  }
}

// The shipped programs import only known DLLs, so that nothing is loaded from the folder they
// start in before they limit the DLL search. They come from the mingw preset's build.
TEST(ImportTable, TheShippedProgramsImportOnlyKnownDlls) {
  for (const std::filesystem::path program : {SHIPPED_SETUP, SHIPPED_UNINSTALLER}) {
    if (!std::filesystem::exists(program))
      GTEST_SKIP() << program << " is not built (cmake --build --preset mingw)";
    EXPECT_EQ(UnknownImports(program), std::vector<std::string>{}) << program;
  }
}

}  // namespace
}  // namespace setupkit
