/*
 * Rewrites the resource section of stub executables with ReplaceResourceSection and reads the
 * result back through PeImage and ReadResources. The first tests follow the resources, the
 * neighbouring sections, the size of image, the checksum and the symbol table through the move
 * that a grown section causes. The later ones damage header or directory fields by offset and
 * expect an InputError, either from reading, when a resource tree is ambiguous, or from the
 * writer, when the image cannot be rewritten or a section would leave the address space.
 */
#include "tools/setupkit/pe/pe_resource_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/unit/setupkit/pe/pe_test_support.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

using test::Damaged;
using test::kStub32;
using test::kStub64;
using test::SectionNamed;

// A view into the image's own bytes, which must not outlive the image. It covers the section's
// size in the file, which can differ from its size in memory.
common::ByteView RawData(const PeImage& image, const PeSection& s) {
  return common::ByteView(image.bytes()).subspan(s.PointerToRawData, s.SizeOfRawData);
}

// Resources are compared pair by pair, so `expected` must already be in the order in which
// ReadResources returns them.
void ExpectSameResources(const ResourceList& actual, const ResourceList& expected) {
  // Fatal because the loop indexes both lists by the same i; it leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("resource " + actual[i].Type.ToString() + "/" + actual[i].Name.ToString());
    EXPECT_EQ(actual[i].Type, expected[i].Type);
    EXPECT_EQ(actual[i].Name, expected[i].Name);
    EXPECT_EQ(actual[i].Language, expected[i].Language);
    EXPECT_EQ(actual[i].CodePage, expected[i].CodePage);
    EXPECT_EQ(actual[i].Data, expected[i].Data);
  }
}

Resource RcData(std::uint16_t id, std::size_t size) {
  common::Bytes data(size);
  // The values run 3, 10, 17 and so on modulo 256 and repeat only after 256 bytes, so data shifted
  // by a few bytes does not compare equal.
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return {ResourceName::FromId(kRcDataType), ResourceName::FromId(id), 0, 0, std::move(data)};
}

struct RewriteCase {
  const char* Label;
  std::filesystem::path Stub;
  std::size_t AddedBytes;  // one RCDATA of this size is added
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// parameter; without it the struct would appear as a dump of its bytes.
void PrintTo(const RewriteCase& c, std::ostream* out) {
  *out << c.Label;
}

class Rewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, KeepsEveryResourceAndEverythingAroundTheSection) {
  const PeImage original(test::ReadBytes(GetParam().Stub), "stub.exe");
  ResourceList resources = ReadResources(original);
  ASSERT_GE(resources.size(), 5u);  // icons, icon group, artwork, version, manifest
  resources.push_back(RcData(20003, GetParam().AddedBytes));
  // The rewritten file gives its resources back ordered by type, name and language, so the list
  // with the new resource at its end is sorted the same way before the two are compared.
  std::sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
    return std::tie(a.Type, a.Name, a.Language) < std::tie(b.Type, b.Name, b.Language);
  });

  const PeImage rewritten(ReplaceResourceSection(original, resources), "setup.exe");
  ExpectSameResources(ReadResources(rewritten), resources);

  // Everything before the resources is untouched, byte for byte.
  const PeSection& oldResources = SectionNamed(original, ".rsrc");
  // The comparison starts at the first section's data because the headers in front of it do
  // change: the checksum, the size of image and the section table are updated.
  const std::size_t firstSection = original.sections().front().PointerToRawData;
  EXPECT_TRUE(std::equal(original.bytes().begin() + firstSection,
                         original.bytes().begin() + oldResources.PointerToRawData,
                         rewritten.bytes().begin() + firstSection));

  // The relocations moved whole, and their directory moved with them.
  const PeSection& oldRelocations = SectionNamed(original, ".reloc");
  const PeSection& newRelocations = SectionNamed(rewritten, ".reloc");
  const auto oldRelocationBytes = RawData(original, oldRelocations);
  const auto newRelocationBytes = RawData(rewritten, newRelocations);
  EXPECT_TRUE(std::equal(oldRelocationBytes.begin(), oldRelocationBytes.end(),
                         newRelocationBytes.begin(), newRelocationBytes.end()));
  // A grown resource section pushes .reloc to a higher address, so the absolute addresses differ
  // between the files; what must stay the same is the directory's distance from the start of its
  // section.
  EXPECT_EQ(
      rewritten.directory(kBaseRelocationDirectory).VirtualAddress - newRelocations.VirtualAddress,
      original.directory(kBaseRelocationDirectory).VirtualAddress - oldRelocations.VirtualAddress);
  // The moved section must start at or after the end of the resources in memory, or the two would
  // overlap when the image is mapped.
  EXPECT_GE(newRelocations.VirtualAddress, SectionNamed(rewritten, ".rsrc").VirtualAddress +
                                               SectionNamed(rewritten, ".rsrc").VirtualSize);

  // Size of image covers the last section; the checksum is that of the new file.
  const auto& bytes = rewritten.bytes();
  const PeSection& last = rewritten.sections().back();
  // For example, a last section at 0x5000 with 0x1234 bytes ends at 0x6234, which an alignment of
  // 0x1000 rounds up to 0x7000.
  EXPECT_EQ(LoadU32(&bytes[rewritten.sizeOfImageOffset()]),
            AlignUp(last.VirtualAddress + last.VirtualSize, rewritten.sectionAlignment()));
  EXPECT_EQ(LoadU32(&bytes[rewritten.checkSumOffset()]),
            ComputePeChecksum(bytes, rewritten.checkSumOffset()));

  // A symbol table behind the sections is carried along and still found by its pointer.
  const std::uint32_t oldSymbols = LoadU32(&original.bytes()[original.symbolTablePointerOffset()]);
  // A pointer of 0 means that the stub has no symbol table, and then there is nothing to compare.
  if (oldSymbols != 0) {
    const std::uint32_t newSymbols = LoadU32(&bytes[rewritten.symbolTablePointerOffset()]);
    // The pointer is a file offset, so the tail is everything from the table to the end of the
    // file. Its length is checked first, as the comparison below would otherwise read past the end
    // of the new file.
    const std::size_t tail = original.bytes().size() - oldSymbols;
    ASSERT_EQ(bytes.size() - newSymbols, tail);
    EXPECT_TRUE(std::equal(original.bytes().begin() + oldSymbols, original.bytes().end(),
                           bytes.begin() + newSymbols));
  }
}

// Size 0 still adds a resource, with a directory entry but no data. The 17 bytes beyond 3 MiB make
// the data end off any alignment boundary, so padding is exercised too. The labels become parts of
// the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stubs, Rewrite,
    testing::Values(RewriteCase{"pe32_unchanged_size", kStub32, 0},
                    RewriteCase{"pe32_grown", kStub32, 3 * 1024 * 1024 + 17},
                    RewriteCase{"pe32plus_unchanged_size", kStub64, 0},
                    RewriteCase{"pe32plus_grown", kStub64, 3 * 1024 * 1024 + 17}),
    [](const testing::TestParamInfo<RewriteCase>& test) { return test.param.Label; });

TEST(ResourceSection, NamesLanguagesAndEmptyDataSurviveAndComeBackSorted) {
  const PeImage stub(test::ReadBytes(kStub32), "stub.exe");
  const auto name = [](const char16_t* text) { return ResourceName{false, 0, text}; };
  // Read back, PAYLOAD comes first with ALPHA, ZED and then id 5, followed by RCDATA with 20001
  // before 30001. The two resources 30001 differ in their language, so 0 comes before 2052.
  ResourceList given = {
      {ResourceName::FromId(kRcDataType), ResourceName::FromId(30001), 2052, 936, {1, 2, 3}},
      {name(u"PAYLOAD"), name(u"ZED"), 0, 0, {}},
      {ResourceName::FromId(kRcDataType), ResourceName::FromId(20001), 1033, 0, {9}},
      {name(u"PAYLOAD"), name(u"ALPHA"), 0, 0, {4, 5}},
      {ResourceName::FromId(kRcDataType), ResourceName::FromId(30001), 0, 0, {7}},
      {name(u"PAYLOAD"), ResourceName::FromId(5), 0, 0, {6}},
  };
  const PeImage rewritten(ReplaceResourceSection(stub, given), "setup.exe");
  // Named entries first, in code-unit order, then ids ascending; languages ascending.
  const ResourceList expected = {given[3], given[1], given[5], given[2], given[4], given[0]};
  ExpectSameResources(ReadResources(rewritten), expected);
}

// The output may depend on nothing but the stub and the list: a time stamp or uninitialised
// padding would make the two runs differ.
TEST(ResourceSection, SameListGivesSameBytes) {
  const PeImage stub(test::ReadBytes(kStub64), "stub.exe");
  ResourceList resources = ReadResources(stub);
  resources.push_back(RcData(20004, 556));
  EXPECT_EQ(ReplaceResourceSection(stub, resources), ReplaceResourceSection(stub, resources));
}

// What a rewrite could not give back the same is refused on reading: a name given twice (the
// rewrite would keep one), and data entries or data shared between resources (a small section
// standing for any number of copies). The section holds RCDATA 1 and 2 as the writer lays them
// out: entries of the name directory at 40 and 48, of the language directories at 72 and 96,
// data entries at 104 and 120.
TEST(ResourceSection, RepeatedNamesAndSharedDataAreRefused) {
  const PeImage stub(test::ReadBytes(kStub32), "stub.exe");
  const common::Bytes two = ReplaceResourceSection(stub, {RcData(1, 4), RcData(2, 4)});
  // File offset of the resource directory: its distance from the section's address, added to where
  // the section's raw data begins. The fields in the table below count from here.
  const std::size_t at = [&] {
    const PeImage image(two, "setup.exe");
    const DataDirectory directory = image.directory(kResourceDirectory);
    const PeSection& section =
        image.sections()[static_cast<std::size_t>(image.SectionOf(directory.VirtualAddress))];
    return section.PointerToRawData + (directory.VirtualAddress - section.VirtualAddress);
  }();
  struct Case {
    const char* Label;
    std::size_t Field;  // from the start of the section
    std::size_t CopiedFrom;
    std::uint32_t Added;
    const char* Reason;
  };
  // A directory entry is an id and then an offset, 4 bytes each: 48 and 40 are the ids 2 and 1,
  // while 100 and 76 are the offsets in the entries at 96 and 72. A data entry opens with the
  // address of its data, so copying 104 to 120 and adding 2 starts the second resource two bytes
  // into the first one's four.
  const Case cases[] = {
      {"second name made the first", 48, 40, 0, "resource 10/1/0 is named twice"},
      {"second leaf on the first data entry", 100, 76, 0,
       "data entry of resource 10/2/0 is reached twice"},
      {"second data inside the first", 120, 104, 2, "data of resource 10/2/0 overlaps another's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Each case starts from a new copy of the valid file, so one field alone is wrong.
    common::Bytes damaged = two;
    StoreU32(&damaged[at + c.Field], LoadU32(&damaged[at + c.CopiedFrom]) + c.Added);
    // Built outside the try block, because the headers are still valid: the refusal has to come
    // from ReadResources.
    const PeImage image(std::move(damaged), "setup.exe");
    try {
      ReadResources(image);
      ADD_FAILURE() << "read";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
    }
  }
}

TEST(PeResourceWriter, RefusesImagesItCannotRewriteSafely) {
  struct Case {
    const char* Label;
    common::Bytes Bytes;
    const char* Reason;
  };
  // Parses the bytes only to learn where the header keeps a directory's entry, which differs
  // between PE32 and PE32+.
  const auto directoryAt = [](const common::Bytes& b, int index) {
    return PeImage(b, "stub.exe").directoryOffset(index);
  };
  const Case cases[] = {
      {"signed", Damaged([&](common::Bytes& b) {
         // A directory entry holds an address and then a size; 4 bytes in, this gives the security
         // directory a size, which makes the image count as signed.
         StoreU32(&b[directoryAt(b, kSecurityDirectory) + 4], 0x100);
       }),
       "signed"},
      {"no resources",
       Damaged([&](common::Bytes& b) { StoreU32(&b[directoryAt(b, kResourceDirectory)], 0); }),
       "no resource section"},
      {"unmovable section behind", Damaged([&](common::Bytes& b) {
         StoreU32(&b[directoryAt(b, kBaseRelocationDirectory)], 0);  // .reloc now unexplained
         const PeImage image(b, "stub.exe");
         const PeSection& relocations = SectionNamed(image, ".reloc");
         // Offset 36 of a section header holds the characteristics; only the discardable bit is
         // cleared and the other flags stay.
         StoreU32(&b[relocations.HeaderOffset + 36],
                  relocations.Characteristics & ~kSectionDiscardable);
       }),
       "cannot be moved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Parsing has to succeed for all of these images, so it stands outside the try block; the
    // exception expected below is the writer's own.
    const PeImage image(c.Bytes, "stub.exe");
    try {
      ReplaceResourceSection(image, {RcData(20004, 556)});
      ADD_FAILURE() << "rewritten";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("stub.exe"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
    }
  }
}

// The last section, behind the resources, made to end just inside the 32-bit address space:
// rewritten with resources of the same size it stays there; with larger ones it would have to move
// past the end, which is refused rather than wrapped around.
TEST(PeResourceWriter, RefusesToMoveASectionPastTheAddressSpace) {
  // Filled in by the lambda, since the name depends on the stub and the expected message at the
  // end quotes it.
  std::string lastSection;
  common::Bytes bytes = Damaged([&](common::Bytes& b) {
    const PeImage image(b, "stub.exe");
    const PeSection& last = image.sections().back();
    lastSection = last.Name;
    // One alignment unit below 4 GiB: with an alignment of 0x1000 that is 0xFFFFF000, which still
    // fits 32 bits, as 4 GiB itself would not.
    const auto end = static_cast<std::uint32_t>(kAddressSpaceEnd - image.sectionAlignment());
    // Offset 8 of a section header is the size in memory. The section keeps its address and its
    // data in the file and merely claims more memory, up to exactly `end`.
    StoreU32(&b[last.HeaderOffset + 8], end - last.VirtualAddress);
  });
  const PeImage image(bytes, "stub.exe");
  const ResourceList same = ReadResources(image);
  // This shows that the huge last section is accepted as long as it stays in place, so the refusal
  // below is due to the move alone.
  const PeImage rewritten(ReplaceResourceSection(image, same), "rewritten.exe");
  ExpectSameResources(ReadResources(rewritten), same);

  ResourceList larger = same;
  // Another 1 MiB of resources moves the last section up by more than the single alignment unit
  // left above it.
  larger.push_back(RcData(20005, 1 << 20));
  try {
    ReplaceResourceSection(image, larger);
    ADD_FAILURE() << "rewritten";
  } catch (const InputError& error) {
    const std::string expected = "stub.exe: cannot rewrite its resources: section " + lastSection +
                                 " would be moved past the 4 GiB address space";
    // The whole message is compared, not just a part as in the tests above, so a change to its
    // wording needs a change here.
    EXPECT_EQ(error.what(), expected);
  }
}

}  // namespace
}  // namespace setupkit
