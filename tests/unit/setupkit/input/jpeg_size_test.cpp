/*
 * Feeds ReadJpegSize one real picture and a range of crafted ones, sound and damaged. Sound input
 * must yield the width and height from the frame header and, at 2104 by 1520, also pass
 * CheckBackgroundSize. Damaged input must raise an InputError that starts with the given file name
 * and holds the offset of the faulty marker or cut. The damaged rows are mostly edits of one small
 * sound picture.
 */
#include "tools/setupkit/input/jpeg_size.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

TEST(JpegSize, ReadsTheFrameHeaderOfRealAndCraftedPictures) {
  const JpegSize artwork =
      ReadJpegSize(test::ReadBytes(test::kStubSource / "artwork.jpg"), "artwork.jpg");
  EXPECT_GT(artwork.Width, 0);
  EXPECT_GT(artwork.Height, 0);
  // 0xC0, 0xC1 and 0xC2 are the baseline, extended sequential and progressive frame markers. Width
  // and height differ, so swapping them would show.
  for (const std::uint8_t marker : {std::uint8_t{0xC0}, std::uint8_t{0xC1}, std::uint8_t{0xC2}}) {
    const JpegSize size = ReadJpegSize(test::JpegFrame(marker, 2104, 1520), "x.jpg");
    EXPECT_EQ(size.Width, 2104);
    EXPECT_EQ(size.Height, 1520);
    EXPECT_NO_THROW(CheckBackgroundSize(size, "x.jpg"));
  }
}

TEST(JpegSize, DamageIsRefusedWithTheFileAndOffset) {
  // The rows below depend on this layout: start marker at 0, JFIF segment at 2 with its length in
  // bytes 4 and 5, frame header at 2 + 2 + 16 = 20 with its length in bytes 22 and 23. Removing 13
  // bytes at 20 takes out the whole frame header, and a length of 6 ends it inside the width.
  const common::Bytes sound = test::JpegFrame(0xC0, 526, 380);
  const auto without = [&](std::size_t from, std::size_t count) {
    common::Bytes bytes = sound;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
    return bytes;
  };
  const auto changed = [&](std::size_t at, std::uint8_t value) {
    common::Bytes bytes = sound;
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* label;
    common::Bytes bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "at offset 0: no JPEG start-of-image"},
      {"PNG", {0x89, 'P', 'N', 'G'}, "at offset 0: no JPEG start-of-image"},
      {"cut after the start", common::Bytes(sound.begin(), sound.begin() + 2),
       "at offset 2: the file ends before the frame header"},
      {"cut inside the JFIF segment", common::Bytes(sound.begin(), sound.begin() + 10),
       "at offset 2: the segment of 16 bytes runs past the end"},
      {"segment length below 2", changed(5, 1), "at offset 2: the segment of 1 bytes"},
      {"no marker where one belongs", changed(20, 0x12), "at offset 20: a marker was expected"},
      {"scan before the frame header", without(20, 13),
       "at offset 20: no frame header before this marker"},
      {"lossless coding", changed(21, 0xC3), "at offset 20: the picture is neither baseline"},
      {"frame header too short", changed(23, 6), "at offset 20: the frame header is too short"},
  };
  for (const auto& c : cases) {
    try {
      ReadJpegSize(c.bytes, "back.jpg");
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const InputError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match just at the start, so this is a prefix test.
      EXPECT_EQ(what.rfind("back.jpg: ", 0), 0u) << c.label << ": " << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << c.label << ": " << what;
    }
  }
}

}  // namespace
}  // namespace setupkit
