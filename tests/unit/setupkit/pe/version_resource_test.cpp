/*
 * Checks the reading and writing of a PE version record from three sides: a stub's record is read
 * and written back byte for byte, a record built in memory is checked field by field at fixed
 * offsets, and damaged copies of the stub's record must raise InputError. StubRecord supplies the
 * real bytes. BlockAt and UnitsAt parse the written bytes without the reader under test, so a
 * mistake shared by reader and writer can't hide in a round trip. A table of version texts covers
 * the conversion to four numbers.
 */
#include "tools/setupkit/pe/version_resource.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

// The test stub's version record as windres wrote it (tools/setupkit/stub/test_stub.rc).
common::Bytes StubRecord() {
  const PeImage stub(test::ReadBytes(test::kStub32), "stub32.exe");
  const ResourceList resources = ReadResources(stub);
  const Resource* version = FindResource(resources, kVersionType, 1);
  // Throwing ends the calling test at once with this message, where going on would dereference
  // null.
  if (version == nullptr)
    throw std::runtime_error("the test stub has no version record");
  return version->Data;
}

// The last check is the strictest: writing the parsed record must give the same bytes, so padding,
// order and lengths all have to match, not just the values the reader reports.
TEST(VersionResource, ReadsTheStubsRecordAndWritesItAsTheResourceCompilerDid) {
  const common::Bytes record = StubRecord();
  const VersionInfo info = ReadVersionResource(record, "stub32.exe");
  EXPECT_EQ(info.FileVersion, (FixedVersion{1, 0, 0, 0}));
  EXPECT_EQ(info.ProductVersion, (FixedVersion{1, 0, 0, 0}));
  EXPECT_EQ(info.FileOs, 0x40004u);  // VOS_NT_WINDOWS32
  EXPECT_EQ(info.FileType, 1u);      // VFT_APP
  // ASSERT rather than EXPECT, because the next lines index the first table.
  ASSERT_EQ(info.StringTables.size(), 1u);
  EXPECT_EQ(info.StringTables[0].Key, "080403a8");
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"FileDescription", "Setup test stub"},
      {"FileVersion", "1.0.0.0"},
      {"ProductName", "setup"},
      {"ProductVersion", "1.0.0.0"}};
  EXPECT_EQ(info.StringTables[0].Strings, strings);
  // The same pair as the table's key in another order: the key 080403a8 has the language 0804
  // first, while the number holds it in its low half and the code page 0x03A8 (936) in its high
  // half.
  EXPECT_EQ(info.Translations, (std::vector<std::uint32_t>{0x03A80804}));
  EXPECT_EQ(info.String("ProductName"), "setup");
  EXPECT_FALSE(info.String("CompanyName"));
  EXPECT_EQ(WriteVersionResource(info), record);
}

// One block of the written tree, read by hand.
struct RawBlock {
  // Counts from the block's first byte through its last child, without the padding that follows
  // the block.
  std::size_t Length;
  // In 16-bit units for a string's text, terminating zero included, but in bytes for binary
  // values: 52 for the fixed part, 4 for one translation.
  std::size_t ValueLength;
  std::size_t Type;
  std::u16string Key;
  std::size_t ValueAt;  // the first byte after the name's padding
};

// Reads three 16-bit header fields and then the name up to its zero unit. `at` must be the start
// of a complete block, as the name's end is found only by that zero.
RawBlock BlockAt(const common::Bytes& bytes, std::size_t at) {
  RawBlock block{LoadU16(&bytes[at]), LoadU16(&bytes[at + 2]), LoadU16(&bytes[at + 4]), {}, 0};
  std::size_t position = at + 6;
  while (LoadU16(&bytes[position]) != 0) {
    block.Key.push_back(static_cast<char16_t>(LoadU16(&bytes[position])));
    position += 2;
  }
  // `position` stands on the terminating zero: 2 steps over it and 3 with the mask rounds up to a
  // multiple of 4. For the root, 6 header bytes and 15 units end at 36, the zero at 38, and the
  // value starts at 40.
  block.ValueAt = (position + 2 + 3) & ~std::size_t{3};
  return block;
}

std::u16string UnitsAt(const common::Bytes& bytes, std::size_t at, std::size_t count) {
  std::u16string units;
  for (std::size_t i = 0; i < count; ++i)
    units.push_back(static_cast<char16_t>(LoadU16(&bytes[at + 2 * i])));
  return units;
}

// The offsets follow from one another: the root's value fills 40 to 92, the string block starts at
// 92, its table at 128 and the first string at 152. The strings end at 298, two bytes of padding
// follow, and the block at 300 runs to 368. A change to a name or value here shifts all later
// offsets and the enclosing lengths.
TEST(VersionResource, WrittenRecordHasEveryFieldInItsPlace) {
  VersionInfo info;
  info.FileVersion = {2, 1, 0, 7};
  info.ProductVersion = {2, 1, 0, 0};
  // "演示 Setup" ends its block 2 bytes past a 4-byte boundary: the next block is padded.
  info.StringTables = {{"080403a8",
                        {{"FileDescription", "\xE6\xBC\x94\xE7\xA4\xBA Setup"},
                         {"ProductName", "\xE6\xBC\x94\xE7\xA4\xBA"},
                         {"CompanyName", "Kestro"}}}};
  info.Translations = {0x03A80804};
  const common::Bytes bytes = WriteVersionResource(info);
  ASSERT_EQ(bytes.size(), 368u);

  const RawBlock root = BlockAt(bytes, 0);
  EXPECT_EQ(root.Length, 368u);
  EXPECT_EQ(root.ValueLength, 52u);
  EXPECT_EQ(root.Type, 0u);
  EXPECT_EQ(root.Key, u"VS_VERSION_INFO");
  ASSERT_EQ(root.ValueAt, 40u);
  const std::uint32_t fixed[] = {0xFEEF04BD, 0x00010000, 0x00020001, 0x00000007, 0x00020001,
                                 0x00000000, 0x3F,       0,          0x40004,    1,
                                 0,          0,          0};
  for (std::size_t i = 0; i < 13; ++i)
    EXPECT_EQ(LoadU32(&bytes[40 + 4 * i]), fixed[i]) << "fixed field " << i;

  const RawBlock fileInfo = BlockAt(bytes, 92);
  EXPECT_EQ(fileInfo.Key, u"StringFileInfo");
  // 206 runs from 92 to 298, the end of the last string; the padding up to 300 belongs to the
  // root's length alone.
  EXPECT_EQ(fileInfo.Length, 206u);
  EXPECT_EQ(fileInfo.Type, 1u);
  const RawBlock table = BlockAt(bytes, 128);
  EXPECT_EQ(table.Key, u"080403a8");
  EXPECT_EQ(table.Length, 170u);
  const struct {
    std::size_t Offset;
    std::u16string Key;
    std::u16string Value;
    std::size_t Length;
  } strings[] = {{152, u"FileDescription", u"\u6F14\u793A Setup", 58},
                 {212, u"ProductName", u"\u6F14\u793A", 38},
                 {252, u"CompanyName", u"Kestro", 46}};
  for (const auto& s : strings) {
    SCOPED_TRACE(s.Offset);
    const RawBlock block = BlockAt(bytes, s.Offset);
    EXPECT_EQ(block.Key, s.Key);
    EXPECT_EQ(block.Length, s.Length);
    EXPECT_EQ(block.Type, 1u);
    EXPECT_EQ(block.ValueLength, s.Value.size() + 1);  // units, with the terminating zero
    EXPECT_EQ(UnitsAt(bytes, block.ValueAt, s.Value.size() + 1), s.Value + u'\0');
    // The length stops right after the value's zero: the first string ends at 152 + 58 = 210,
    // though the next one starts at 212.
    EXPECT_EQ(block.ValueAt + 2 * (s.Value.size() + 1), s.Offset + s.Length);
  }
  const RawBlock varInfo = BlockAt(bytes, 300);
  EXPECT_EQ(varInfo.Key, u"VarFileInfo");
  EXPECT_EQ(varInfo.Length, 68u);
  const RawBlock var = BlockAt(bytes, 332);
  EXPECT_EQ(var.Key, u"Translation");
  EXPECT_EQ(var.Length, 36u);
  EXPECT_EQ(var.ValueLength, 4u);
  EXPECT_EQ(var.Type, 0u);
  EXPECT_EQ(LoadU16(&bytes[364]), 0x0804);
  EXPECT_EQ(LoadU16(&bytes[366]), 936);

  EXPECT_EQ(ReadVersionResource(bytes, "written"), info);
}

TEST(VersionResource, NumbersOfAVersionText) {
  const struct {
    const char* Text;
    std::optional<FixedVersion> Expected;
  } cases[] = {
      {"1.2.3.4", FixedVersion{1, 2, 3, 4}},
      {"2.1.0-beta", FixedVersion{2, 1, 0, 0}},
      {"10", FixedVersion{10, 0, 0, 0}},
      {"1.2.3.4.5", FixedVersion{1, 2, 3, 4}},
      {"2024.12.31 build 5", FixedVersion{2024, 12, 31, 0}},
      {"1..2", FixedVersion{1, 0, 0, 0}},
      {"1.2.", FixedVersion{1, 2, 0, 0}},
      {"beta", FixedVersion{0, 0, 0, 0}},
      {"v1.2", FixedVersion{0, 0, 0, 0}},
      {"65535.007", FixedVersion{65535, 7, 0, 0}},
      {"65536", std::nullopt},
      {"1.2.99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FixedVersionOf(c.Text), c.Expected) << c.Text;
}

TEST(VersionResource, DamagedRecordsAreRefusedNamingTheBlock) {
  const common::Bytes good = StubRecord();
  // Each case damages its own copy, so no damage carries over to the next.
  const auto damaged = [&](auto damage) {
    common::Bytes bytes = good;
    damage(bytes);
    return bytes;
  };
  // The offsets are those of the stub's record, so a change to its strings can move them. A
  // block's length is at its start and its value length 2 bytes later. Length 10 at 152 leaves 4
  // bytes after the 6-byte header, two units of the name and no zero. Cutting 4 bytes off the end
  // leaves the root still claiming 436.
  const struct {
    const char* Label;
    common::Bytes Record;
    const char* Expected;
  } cases[] = {
      {"empty", {}, "root block at offset 0 is cut short"},
      {"root longer than the resource", damaged([](common::Bytes& b) { b.resize(b.size() - 4); }),
       "root block at offset 0 has the length 436"},
      {"root misnamed", damaged([](common::Bytes& b) { b.at(6) = 'X'; }),
       "root block at offset 0 is named \"XS_VERSION_INFO\""},
      {"fixed part without signature", damaged([](common::Bytes& b) { b.at(40) = 0; }),
       "fixed part at offset 40 lacks its signature"},
      {"fixed part too short", damaged([](common::Bytes& b) { StoreU16(&b.at(2), 8); }),
       "fixed part at offset 40 is 8 bytes"},
      {"string table running past its parent",
       damaged([](common::Bytes& b) { StoreU16(&b.at(128), 0x200); }),
       "string table at offset 128 has the length 512"},
      {"string without the end of its name",
       damaged([](common::Bytes& b) { StoreU16(&b.at(152), 10); }),
       "string of table 080403a8 at offset 152 has a name without its terminating zero"},
      {"translation list of a partial entry",
       damaged([](common::Bytes& b) { StoreU16(&b.at(0x190 + 2), 2); }),
       "translation list at offset 432 is 2 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ReadVersionResource(c.Record, "stub.exe");
      ADD_FAILURE() << "read";
    } catch (const InputError& error) {
      const std::string message = error.what();
      // rfind with position 0 can match only at the start, so this checks the prefix; the block's
      // own text may follow anywhere.
      EXPECT_EQ(message.rfind("stub.exe: the version record's ", 0), 0u) << message;
      EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace setupkit
