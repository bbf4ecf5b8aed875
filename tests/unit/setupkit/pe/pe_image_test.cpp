#include "tools/setupkit/pe/pe_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/unit/setupkit/pe/pe_test_support.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {
namespace {

using test::Damaged;
using test::SectionNamed;

std::size_t ResourceSectionOffset(const common::Bytes& bytes) {
  const PeImage image(bytes, "stub.exe");
  return SectionNamed(image, ".rsrc").PointerToRawData;
}

TEST(PeImage, DamagedImagesAreRefusedWithTheFileNameAndReason) {
  struct Case {
    const char* Label;
    common::Bytes Bytes;
    const char* Reason;
  };
  const Case cases[] = {
      {"empty file", {}, "DOS header"},
      {"no MZ", Damaged([](common::Bytes& b) { b[0] = 'X'; }), "MZ"},
      {"PE header beyond the end", Damaged([](common::Bytes& b) { StoreU32(&b[60], 0x7FFFFFF0); }),
       "PE header"},
      {"no PE signature", Damaged([](common::Bytes& b) { b[LoadU32(&b[60])] = 'X'; }),
       "PE signature"},
      {"cut inside the sections", Damaged([](common::Bytes& b) { b.resize(b.size() / 2); }),
       "beyond the end"},
      {"directory entry pointing at its own directory", Damaged([](common::Bytes& b) {
         const std::size_t root = ResourceSectionOffset(b);
         StoreU32(&b[root + 16 + 4], 0x80000000);  // first type entry: subdirectory at offset 0
       }),
       "reached twice"},
      {"data entry outside the section", Damaged([](common::Bytes& b) {
         const std::size_t root = ResourceSectionOffset(b);
         // Follow the first entry down to its data entry and give it an absurd size.
         std::size_t at = root;
         for (int level = 0; level < 3; ++level)
           at = root + (LoadU32(&b[at + 16 + 4]) & 0x7FFFFFFF);
         StoreU32(&b[at + 4], 0x10000000);
       }),
       "outside"},
      // Found by fuzzing: a section whose addresses wrapped around 4 GiB was read, and the
      // sections moved behind it when the resources were rewritten came out of address order.
      {"section reaching past 4 GiB", Damaged([](common::Bytes& b) {
         const PeImage image(b, "stub.exe");
         const PeSection& relocations = SectionNamed(image, ".reloc");
         StoreU32(&b[relocations.HeaderOffset + 8], 0xFFFFE7FF);
       }),
       "reaches past the 4 GiB address space"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      const PeImage image(c.Bytes, "broken.exe");
      ReadResources(image);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("broken.exe"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
    }
  }
}

// A minimal PE32 header (no sections, 16 empty data directories) and a filler with a run of 0xFF
// bytes, so that the 16-bit sums carry. The checksum field at 0x98 holds a stale value, which
// the sum must leave out.
common::Bytes ChecksumSample(std::size_t size) {
  common::Bytes b(size);
  for (std::size_t i = 0; i < size; ++i)
    b[i] = static_cast<std::uint8_t>(i * 131 + 7);
  std::fill(b.begin() + 0x200, b.begin() + 0x300, std::uint8_t{0xFF});
  b[0] = 'M';
  b[1] = 'Z';
  StoreU32(&b[0x3C], 0x40);
  const std::uint8_t signature[] = {'P', 'E', 0, 0};
  std::copy(std::begin(signature), std::end(signature), b.begin() + 0x40);
  const std::uint16_t fileHeader[] = {0x14C, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x0102};
  for (std::size_t i = 0; i < std::size(fileHeader); ++i)
    StoreU16(&b[0x44 + 2 * i], fileHeader[i]);
  StoreU16(&b[0x58], 0x10B);    // PE32
  StoreU32(&b[0x58 + 92], 16);  // data directories
  std::fill(b.begin() + 0x58 + 96, b.begin() + 0x58 + 224, std::uint8_t{0});
  return b;
}

TEST(PeChecksum, AgreesWithIndependentTools) {
  // Known values for the same bytes: 1024 bytes give 0x605A by osslsigncode 2.9 ("Calculated PE
  // checksum") and by pefile 2023.2.7 (generate_checksum); 1023 bytes give 0xDC58 by pefile,
  // which pads an odd last byte with zero as Windows does (osslsigncode leaves it out).
  EXPECT_EQ(ComputePeChecksum(ChecksumSample(1024), 0x98), 0x605Au);
  EXPECT_EQ(ComputePeChecksum(ChecksumSample(1023), 0x98), 0xDC58u);
}

}  // namespace
}  // namespace setupkit
