#include <gtest/gtest.h>

#include <string>

#include "common/bytes/errors.h"
#include "common/format/package_reader.h"
#include "common/format/package_writer.h"

namespace common {
namespace {

const Bytes kToolData = {'M', 'Z', 1, 2, 3};
const Bytes kReadme = {'h', 'i', '\r', '\n'};
const Bytes kIcon = {0, 0, 1, 0, 1, 0};
// The sample's names are GBK (code page 936).
const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);
// Where the LinkName field of the sample's second shortcut record lies.
constexpr std::size_t kSecondLinkName = 532 + 3 * 264 + 9 + 4 + 528 + 4 + 260;

PackageContents SampleContents() {
  PackageContents contents;
  contents.LaunchPath = "\\bin\\tool.exe";
  contents.ProductTitle = "Tool \xB9\xA4\xBE\xDF";  // GBK
  contents.Files = {{"\\bin\\tool.exe", kToolData},
                    {"\\empty.txt", {}},
                    {"\\\xD6\xD0\\\x96\x5C.txt", kReadme}};  // GBK name with a 0x5C trail byte
  contents.Shortcuts = {{kShellLink, "\\bin\\tool.exe", "", {}},
                        {kInternetShortcut, "https://example.invalid/", "Site", kIcon}};
  contents.Components = {"\\bin\\tool.exe", "\\bin\\tool.exe"};
  return contents;
}

TEST(Package, LayoutIsSectionsInOrderWithoutGaps) {
  const Bytes bytes = WritePackage(SampleContents());
  EXPECT_EQ(LoadInt32(&bytes[0]), 1);
  EXPECT_EQ(LoadInt32(&bytes[4]), 1);
  EXPECT_EQ(LoadInt32(&bytes[8]), 3);
  EXPECT_EQ(NameFieldValue(ByteView(bytes).subspan(12, 260)), "\\bin\\tool.exe");
  EXPECT_EQ(NameFieldValue(ByteView(bytes).subspan(272, 260)), "Tool \xB9\xA4\xBE\xDF");
  const std::size_t table = 532;
  EXPECT_EQ(LoadInt32(&bytes[table]), 5);
  EXPECT_EQ(LoadInt32(&bytes[table + 264]), 0);
  EXPECT_EQ(LoadInt32(&bytes[table + 528]), 4);
  const std::size_t data = table + 3 * 264;
  EXPECT_EQ(bytes[data], 'M');
  EXPECT_EQ(bytes[data + 5], 'h');
  const std::size_t shortcuts = data + 9;
  EXPECT_EQ(LoadInt32(&bytes[shortcuts]), 2);
  EXPECT_EQ(LoadInt32(&bytes[shortcuts + 4]), kShellLink);
  EXPECT_EQ(LoadInt32(&bytes[shortcuts + 4 + 524]), 0);
  const std::size_t second = shortcuts + 4 + 528;
  EXPECT_EQ(LoadInt32(&bytes[second]), kInternetShortcut);
  EXPECT_EQ(NameFieldValue(ByteView(bytes).subspan(second + 264, 260)), "Site");
  EXPECT_EQ(LoadInt32(&bytes[second + 524]), 6);
  const std::size_t components = second + 528 + 6;
  EXPECT_EQ(LoadInt32(&bytes[components]), 2);
  EXPECT_EQ(bytes.size(), components + 4 + 2 * 260);
}

TEST(Package, ReaderGivesBackWhatTheWriterWasGiven) {
  const PackageContents contents = SampleContents();
  const Bytes bytes = WritePackage(contents);
  const Package package = ReadPackage(bytes, kGbk);
  EXPECT_EQ(package.Header.Reserved1, 1);
  EXPECT_EQ(package.Header.Reserved2, 1);
  EXPECT_EQ(package.LaunchPath, contents.LaunchPath);
  EXPECT_EQ(package.ProductTitle, contents.ProductTitle);
  ASSERT_EQ(package.Files.size(), contents.Files.size());
  for (std::size_t i = 0; i < contents.Files.size(); ++i) {
    EXPECT_EQ(package.Files[i].RelativePath, contents.Files[i].RelativePath);
    EXPECT_EQ(package.Files[i].Size, static_cast<std::int32_t>(contents.Files[i].Data.size()));
    EXPECT_TRUE(std::ranges::equal(package.FileData[i], contents.Files[i].Data));
  }
  ASSERT_EQ(package.Shortcuts.size(), 2u);
  EXPECT_EQ(package.Shortcuts[0].Target, "\\bin\\tool.exe");
  EXPECT_EQ(package.Shortcuts[0].LinkName, "");
  EXPECT_TRUE(package.Shortcuts[0].Icon.empty());
  EXPECT_EQ(package.Shortcuts[1].Target, "https://example.invalid/");
  EXPECT_TRUE(std::ranges::equal(package.Shortcuts[1].Icon, kIcon));
  EXPECT_EQ(package.Components, contents.Components);
  EXPECT_EQ(package.TrailingBytes, 0u);
}

TEST(Package, EmptySectionsFollowEachOtherDirectly) {
  PackageContents contents;
  const Bytes bytes = WritePackage(contents);
  ASSERT_EQ(bytes.size(), 12u + 520 + 4 + 4);
  EXPECT_EQ(LoadInt32(&bytes[532]), 0);  // ShortcutCount right after ProductTitle
  EXPECT_EQ(LoadInt32(&bytes[536]), 0);  // ComponentCount
  const Package package = ReadPackage(bytes, kGbk);
  EXPECT_TRUE(package.Files.empty());
  EXPECT_EQ(package.LaunchPath, "");
  EXPECT_EQ(package.ProductTitle, "");
}

TEST(Package, BytesBehindTerminatorsAndAfterTheEndAreIgnored) {
  Bytes bytes = WritePackage(SampleContents());
  // Remains of a longer path behind the terminator of the first file path.
  const std::size_t firstPath = 532 + 4;
  std::fill(bytes.begin() + firstPath + 14, bytes.begin() + firstPath + 260,
            static_cast<std::uint8_t>('x'));
  bytes.push_back(0xAB);
  const Package package = ReadPackage(bytes, kGbk);
  EXPECT_EQ(package.Files[0].RelativePath, "\\bin\\tool.exe");
  EXPECT_EQ(package.TrailingBytes, 1u);
}

TEST(Package, CutShortAnywhereIsAReadError) {
  const Bytes bytes = WritePackage(SampleContents());
  for (std::size_t keep = 0; keep < bytes.size(); keep += 37) {
    EXPECT_THROW(ReadPackage(ByteView(bytes).first(keep), kGbk), ReadError) << "kept " << keep;
  }
  EXPECT_THROW(ReadPackage(ByteView(bytes).first(bytes.size() - 1), kGbk), ReadError);
}

TEST(Package, CountsThatCannotFitAreReadErrorsBeforeAllocation) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::int32_t value;
  };
  PackageContents empty;
  const Bytes base = WritePackage(empty);
  const Case cases[] = {
      {"file count too large", 8, 2147483647},       {"file count negative", 8, -1},
      {"shortcut count too large", 532, 2147483647}, {"shortcut count negative", 532, -5},
      {"component count too large", 536, 2},  // 520 bytes wanted, 484 left
      {"component count negative", 536, INT32_MIN},
  };
  for (const auto& c : cases) {
    Bytes bytes = base;
    bytes.resize(1024);  // a 1 KB package
    StoreInt32(&bytes[c.offset], c.value);
    EXPECT_THROW(ReadPackage(bytes, kGbk), ReadError) << c.name;
  }
}

TEST(Package, NegativeSizesAreReadErrors) {
  Bytes bytes = WritePackage(SampleContents());
  StoreInt32(&bytes[532], -1);
  EXPECT_THROW(ReadPackage(bytes, kGbk), ReadError);
  Bytes icon = WritePackage(SampleContents());
  const std::size_t secondRecord = 532 + 3 * 264 + 9 + 4 + 528;
  StoreInt32(&icon[secondRecord + 524], -6);
  EXPECT_THROW(ReadPackage(icon, kGbk), ReadError);
}

TEST(Package, ReaderStepsMatchTheInstallationOrder) {
  const Bytes bytes = WritePackage(SampleContents());
  PackageReader reader(bytes, kGbk);
  const PackageHeader header = reader.ReadHeader();
  EXPECT_EQ(reader.ReadLaunchPath(), "\\bin\\tool.exe");
  reader.ReadProductTitle();
  const auto table = reader.ReadFileTable(header.FileCount);
  EXPECT_TRUE(std::ranges::equal(reader.ReadFileData(table[0]), kToolData));
  reader.SkipFileData(std::span(table).subspan(1));  // as after a failed directory creation
  EXPECT_EQ(reader.ReadShortcutCount(), 2);
  EXPECT_EQ(reader.ReadShortcut(1).Kind, kShellLink);
  EXPECT_EQ(reader.ReadShortcut(2).LinkName, "Site");
  EXPECT_EQ(reader.ReadComponentCount(), 2);
  EXPECT_EQ(reader.ReadComponentPath(1), "\\bin\\tool.exe");
  EXPECT_EQ(reader.ReadComponentPath(2), "\\bin\\tool.exe");
  EXPECT_EQ(reader.remaining(), 0u);
}

const char* const kUnsafePaths[] = {
    "bin\\tool.exe",   // not relative to the destination
    "",                // names nothing
    "\\..\\evil.exe",  // leaves the destination
    "\\a\\..\\..\\x",  //
    "\\a/../../x",     // slashes separate too
    "\\a\\..",         //
    "\\...\\x",        // trimmed to ".." by Windows
    "\\.. \\x",        //
    "\\C:\\x",         // a drive
    "\\x.txt:stream",  // an alternate data stream
    "\\NUL",           // a device, in any folder and with any extension
    "\\bin\\nul.txt",  //
    "\\a\\Com1 .log\\x",
    "\\lpt9",  //
};

TEST(Package, WriterRefusesPathsThatLeaveTheDestination) {
  for (const char* path : kUnsafePaths) {
    PackageContents contents;
    contents.Files = {{path, kToolData}};
    EXPECT_THROW(WritePackage(contents), UnsafePathError) << "file " << path;
    PackageContents component;
    component.Components = {path};
    EXPECT_THROW(WritePackage(component), UnsafePathError) << "component " << path;
  }
}

constexpr std::size_t kLaunchPath = 12;
constexpr std::size_t kFirstLinkTarget = 532 + 3 * 264 + 9 + 4 + 4;
constexpr std::size_t kSecondComponent = 532 + 3 * 264 + 9 + 4 + 2 * 528 + 6 + 4 + 260;

// The sample package with the name field at `field` holding `value`.
Bytes WithNameField(std::size_t field, std::string_view value) {
  Bytes bytes = WritePackage(SampleContents());
  const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(field);
  std::fill(at, at + 260, std::uint8_t{0});
  std::copy(value.begin(), value.end(), at);
  return bytes;
}

TEST(Package, ReaderRefusesPathsThatLeaveTheDestination) {
  // Each unsafe path, put where the reader meets it: file path, launch path, link target,
  // component. The check of the whole package finds each of them as well.
  const std::size_t fields[] = {532 + 4, kLaunchPath, kFirstLinkTarget, kSecondComponent};
  for (const std::size_t field : fields) {
    for (const char* path : kUnsafePaths) {
      if ((field == kLaunchPath || field == kFirstLinkTarget) && *path == '\0')
        continue;  // allowed: no launch button, and a link to nothing that is never made
      const Bytes bytes = WithNameField(field, path);
      EXPECT_THROW(ReadPackage(bytes, kGbk), UnsafePathError) << "offset " << field << ": " << path;
      EXPECT_THROW(CheckPackagePaths(bytes, kGbk), UnsafePathError)
          << "offset " << field << ": " << path;
    }
  }
}

TEST(Package, EmptyLinkTargetIsReadAsNoFile) {
  EXPECT_EQ(ReadPackage(WithNameField(kFirstLinkTarget, ""), kGbk).Shortcuts[0].Target, "");
}

// A package cut short is the installing read's error, raised where that read reaches the cut;
// the check of the paths passes over it, whatever lies behind the cut.
TEST(Package, PathCheckLeavesACutPackageToTheRead) {
  Bytes bytes = WithNameField(kSecondComponent, "\\..\\evil.dll");
  CheckPackagePaths(ByteView(bytes).first(kSecondComponent + 10), kGbk);
  CheckPackagePaths(ByteView(bytes).first(600), kGbk);
  EXPECT_THROW(ReadPackage(ByteView(bytes).first(600), kGbk), ReadError);
  CheckPackagePaths(WritePackage(SampleContents()), kGbk);
}

// The name of the second shortcut record, "Site", replaced by `name`.
Bytes WithSecondShortcutName(const std::string& name) {
  Bytes bytes = WritePackage(SampleContents());
  const auto field = static_cast<std::ptrdiff_t>(kSecondLinkName);
  std::fill(bytes.begin() + field, bytes.begin() + field + 260, std::uint8_t{0});
  std::copy(name.begin(), name.end(), bytes.begin() + field);
  return bytes;
}

TEST(Package, ReaderRefusesShortcutNamesThatLeaveTheirFolder) {
  const LeadByteSet big5 = LeadByteSet::ForCodePage(950);
  const LeadByteSet singleByte;  // code page 1252
  const struct {
    const char* Label;
    std::string Name;
    const LeadByteSet& LeadBytes;
    bool Refused;
  } cases[] = {
      {"up and out", "..\\..\\Escaped", kGbk, true},
      {"into a folder", "sub\\Name", kGbk, true},
      {"a slash", "sub/Name", kGbk, true},
      {"the folder above", "..", kGbk, true},
      {"dots and blanks", ". .", kGbk, true},
      {"a drive", "C:x", kGbk, true},
      {"a data stream", "x:y", kGbk, true},
      // A second byte 0x5C inside a double-byte character is no separator...
      {"GBK character ending in 0x5C", "\x81\x5C", kGbk, false},      // 乗
      {"Big5 name ending in 0x5C", "\xA6\xA8\xA5\x5C", big5, false},  // 成功
      // ...but the same bytes in a single-byte code page are a name and a separator.
      {"0x5C after a byte that leads nothing", "\x81\x5C", singleByte, true},
      // A lead byte takes the byte after it whatever it is, as the system's conversion does.
      {"lead byte before a slash", "\x81/", kGbk, false},
      {"lead byte at the end", "Tool\x81", kGbk, false},
      {"dots inside", "a..b", kGbk, false},
      {"empty", "", kGbk, false},
      // A device name opens the device in every folder, and Windows adds ".lnk" behind it.
      {"a device", "NUL", kGbk, true},
      {"a device with an extension", "con.txt", kGbk, true},
      {"a numbered device", "LPT3", kGbk, true},
      {"a name that starts like a device", "Console", kGbk, false},
      {"a port number past 9", "COM10", kGbk, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const Bytes bytes = WithSecondShortcutName(c.Name);
    if (!c.Refused) {
      EXPECT_EQ(ReadPackage(bytes, c.LeadBytes).Shortcuts[1].LinkName, c.Name);
      continue;
    }
    try {
      ReadPackage(bytes, c.LeadBytes);
      ADD_FAILURE() << "accepted";
    } catch (const UnsafePathError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("the name of shortcut record 2 at offset " +
                             std::to_string(kSecondLinkName) + " \"" + c.Name + "\""),
                std::string::npos)
          << message;
    }
  }
}

TEST(Package, DotsInsideNamesAreFine) {
  PackageContents contents;
  contents.Files = {{"\\a..b\\.hidden\\x..", kToolData}, {"\\\x81\\\\y", {}}};
  EXPECT_EQ(ReadPackage(WritePackage(contents), kGbk).Files.size(), 2u);
}

TEST(Package, WriterRefusesNamesLongerThanTheirFields) {
  PackageContents contents;
  contents.Files = {{"\\" + std::string(260, 'a'), kToolData}};
  EXPECT_THROW(WritePackage(contents), FormatError);
  PackageContents fits;
  fits.Files = {{"\\" + std::string(259, 'a'), kToolData}};
  EXPECT_EQ(ReadPackage(WritePackage(fits), kGbk).Files[0].RelativePath.size(), 260u);
}

}  // namespace
}  // namespace common
