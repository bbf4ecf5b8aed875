/*
 * Reads a JPEG's width and height by walking its marker segments up to the frame header, and
 * checks such a size against the page background. ReadJpegSize skips each segment by its stated
 * length and never touches the coded picture data; each read is preceded by a bounds check.
 * CheckBackgroundSize works on the size alone. Both report a refusal as InputError with the file's
 * name.
 */
#include "tools/setupkit/input/jpeg_size.h"

#include "common/format/installer_layout.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kTemporary = 0x01;  // TEM, a marker without a segment
// The restart markers, this one to the last, have no segment and so no length field.
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;

// Whether `marker` starts a frame header (SOF0 to SOF15 but for DHT 0xC4, JPG 0xC8 and DAC 0xCC).
bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The caller makes sure that `at` + 1 is within `bytes`. The bytes 04 B0 give 1024 + 176 = 1200.
int BigEndian16(common::ByteView bytes, std::size_t at) {
  return (bytes[at] << 8) | bytes[at + 1];
}

}  // namespace

JpegSize ReadJpegSize(common::ByteView jpeg, const std::string& fileName) {
  // Always throws, and the checks below rely on it: the code after each one may take its condition
  // as met.
  const auto fail = [&](std::size_t offset, const std::string& problem) {
    throw InputError(fileName + ": at offset " + std::to_string(offset) + ": " + problem);
  };
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != kStartOfImage)
    fail(0, "no JPEG start-of-image marker");
  // Each step moves past at least one byte, so the walk ends within the file's length.
  std::size_t at = 2;
  for (;;) {
    // Reached with `at` equal to the size when the last segment ends exactly at the end of the
    // file.
    if (at >= jpeg.size())
      fail(at, "the file ends before the frame header");
    if (jpeg[at] != 0xFF)
      fail(at, "a marker was expected");
    while (at < jpeg.size() && jpeg[at] == 0xFF)  // fill bytes may precede a marker
      ++at;
    if (at >= jpeg.size())
      fail(at, "the file ends before the frame header");
    // The offset of the 0xFF right before the marker code, which the errors below report.
    const std::size_t markerAt = at - 1;
    const std::uint8_t marker = jpeg[at++];
    // These have no length field, so the next marker is expected at once.
    if (marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart))
      continue;
    // A scan, an end or a second start means that no size was stated in time. Zero after 0xFF is a
    // stuffed data byte and no marker.
    if (marker == kStartOfScan || marker == kEndOfImage || marker == kStartOfImage || marker == 0)
      fail(markerAt, "no frame header before this marker");
    if (at + 2 > jpeg.size())
      fail(markerAt, "the segment's length lies beyond the end of the file");
    const std::size_t length = static_cast<std::size_t>(BigEndian16(jpeg, at));
    // The length counts its own two bytes, so less than 2 is impossible. The check above ensures
    // `at` is within the file, so the subtraction cannot wrap.
    if (length < 2 || length > jpeg.size() - at)
      fail(markerAt, "the segment of " + std::to_string(length) + " bytes runs past the end");
    if (IsFrameHeader(marker)) {
      // IsFrameHeader lets through 0xC0 to 0xCF with three gaps; only 0xC0, 0xC1 and 0xC2 get past
      // this line.
      if (marker > 0xC2)
        fail(markerAt, "the picture is neither baseline nor progressive JPEG");
      // Seven bytes reach to the end of the width: two of length, one of sample precision, two of
      // height and two of width.
      if (length < 7)
        fail(markerAt, "the frame header is too short");
      // Height is stored before width, hence the offsets 3 and 5.
      return {.Width = BigEndian16(jpeg, at + 5), .Height = BigEndian16(jpeg, at + 3)};
    }
    at += length;
  }
}

// Oversized pictures are refused first, with the limit named. Whatever fits but is no exact
// multiple gets the list of accepted sizes instead.
void CheckBackgroundSize(const JpegSize& size, const std::string& fileName) {
  if (size.Width > common::kMaximumBackgroundWidth ||
      size.Height > common::kMaximumBackgroundHeight) {
    throw InputError(fileName + ": the picture is " + std::to_string(size.Width) + " x " +
                     std::to_string(size.Height) + " pixels, larger than the " +
                     std::to_string(common::kMaximumBackgroundWidth) + " x " +
                     std::to_string(common::kMaximumBackgroundHeight) +
                     " a background is ever shown at (4 times the window's " +
                     std::to_string(common::kBackgroundDesignWidth) + " x " +
                     std::to_string(common::kBackgroundDesignHeight) + ")");
  }
  // The page shows the picture scaled by a whole factor: any other size would be stretched.
  std::string accepted;
  for (int scale = 1; scale <= common::kMaximumBackgroundScale; ++scale) {
    const int width = common::kBackgroundDesignWidth * scale;
    const int height = common::kBackgroundDesignHeight * scale;
    // Both sides must match at the same scale; twice the width with the single height is refused.
    if (size.Width == width && size.Height == height)
      return;
    // Builds the list for the error as the loop goes: nothing before the first size, " or " before
    // the last and commas between.
    accepted += (scale == 1                                 ? ""
                 : scale == common::kMaximumBackgroundScale ? " or "
                                                            : ", ") +
                std::to_string(width) + " x " + std::to_string(height);
  }
  throw InputError(fileName + ": the picture is " + std::to_string(size.Width) + " x " +
                   std::to_string(size.Height) + " pixels; a background must have the page's " +
                   "size or a whole multiple of it: " + accepted);
}

}  // namespace setupkit
