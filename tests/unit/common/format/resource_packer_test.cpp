/*
 * Checks the packer that takes a payload piece by piece and writes a resource, a 4-byte length
 * followed by a zlib stream. Up to WholeLimit its output must equal PackResource's byte for byte.
 * Above it the payload is deflated in segments, and the result must still be one valid zlib
 * stream, whatever the number of threads. Stream does the packing for both tests, and
 * InflateWithZlib judges the segmented result independently of the project's own unpacking.
 */
#include "common/format/resource_packer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"

namespace common {
namespace {

// Text-like bytes that deflate well, random bytes that do not, and a long run of one byte.
Bytes Compressible(std::size_t size) {
  Bytes data(size);
  // Steps of 7 through 20 characters reach every one before repeating, and each 5000 bytes the
  // text moves on by 0, 1 or 2: byte 1 is 'c', byte 5001 is 'd'.
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>("the quick brown fox "[(i * 7) % 20] + (i / 5000) % 3);
  return data;
}

Bytes Random(std::size_t size) {
  // Seeded with the size, so a given size yields the same bytes in every run.
  std::mt19937 generator(static_cast<std::uint32_t>(size));
  Bytes data(size);
  for (auto& byte : data)
    byte = static_cast<std::uint8_t>(generator());
  return data;
}

Bytes Zeros(std::size_t size) {
  return Bytes(size, 0);
}

// Packs `payload` through the streaming packer, fed in pieces of `piece` bytes.
Bytes Stream(const Bytes& payload, int level, PackLimits limits, std::size_t piece = 777) {
  MemorySink out;
  ResourcePacker packer(payload.size(), Compression::Zlib(level), out, limits);
  // The last piece may be short: 300001 bytes make 386 pieces of 777 and one of 79. Since 777 does
  // not divide the larger segment lengths, pieces also run across segment ends. An empty payload
  // gets no Write, only Finish.
  for (std::size_t at = 0; at < payload.size(); at += piece)
    packer.Write(ByteView(payload).subspan(at, std::min(piece, payload.size() - at)));
  packer.Finish();
  // The count includes the 4 length bytes in front of the stream.
  EXPECT_EQ(packer.packedBytes(), out.bytes().size());
  return out.Take();
}

// What zlib itself makes of the stream behind the length: everything it inflates, and whether
// the stream ended, checksum and all, exactly at the end of the resource.
struct ZlibView {
  Bytes Inflated;
  bool EndsAtTheEnd = false;
};

ZlibView InflateWithZlib(const Bytes& resource) {
  z_stream z{};
  EXPECT_EQ(inflateInit(&z), Z_OK);
  ZlibView view;
  z.next_in = const_cast<Bytef*>(resource.data() + 4);
  z.avail_in = static_cast<uInt>(resource.size() - 4);
  Bytes chunk(1 << 16);
  int code = Z_OK;
  // Ends on a broken stream too: inflate then returns a data error, or Z_BUF_ERROR once the input
  // is used up without reaching the end.
  while (code == Z_OK) {
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    code = inflate(&z, Z_NO_FLUSH);
    // inflate has moved next_out behind the last byte it wrote, so a partly filled chunk adds only
    // that part.
    view.Inflated.insert(view.Inflated.end(), chunk.data(), z.next_out);
  }
  // zlib reports Z_STREAM_END only after the checksum has matched; input left over would mean
  // bytes behind the stream.
  view.EndsAtTheEnd = code == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return view;
}

TEST(ResourcePacker, UpToTheWholeLimitGivesExactlyPackResourcesBytes) {
  const struct {
    const char* Label;
    Bytes Payload;
  } cases[] = {{"empty", {}},
               {"one byte", Zeros(1)},
               {"text", Compressible(300000)},
               {"random", Random(200000)},
               {"zeros", Zeros(500000)}};
  for (const auto& c : cases) {
    for (const int level : {0, 1, 6, 9, 12}) {
      SCOPED_TRACE(std::string(c.Label) + " at level " + std::to_string(level));
      // At the limit itself, and with the default limit far above it.
      EXPECT_EQ(Stream(c.Payload, level, {.WholeLimit = c.Payload.size()}),
                PackResource(c.Payload, level));
      EXPECT_EQ(Stream(c.Payload, level, {}), PackResource(c.Payload, level));
    }
  }
}

TEST(ResourcePacker, AboveTheLimitSegmentsJoinIntoOneZlibStream) {
  // A WholeLimit of 0 sends every payload that is not empty through segments. 300001 bytes give
  // four of 65536 and a rest of 37857, while 262144 bytes end exactly with the fourth.
  const struct {
    const char* Label;
    Bytes Payload;
    std::size_t Segment;
  } cases[] = {{"one byte", Zeros(1), 4096},
               {"text over uneven segments", Compressible(300001), 65536},
               {"text in whole segments", Compressible(262144), 65536},
               {"random, stored blocks", Random(200000), 50000},
               {"zeros in tiny segments", Zeros(100000), 1000},
               {"random in one-byte segments", Random(300), 1}};
  for (const auto& c : cases) {
    for (const int level : {0, 1, 6, 9, 12}) {
      SCOPED_TRACE(std::string(c.Label) + " at level " + std::to_string(level));
      const Bytes one =
          Stream(c.Payload, level, {.WholeLimit = 0, .SegmentLength = c.Segment, .Threads = 1});
      EXPECT_EQ(LoadInt32(one.data()), static_cast<std::int32_t>(c.Payload.size()));
      // The zlib header is the one the whole compression writes at that level.
      const Bytes whole = PackResource(c.Payload, level);
      EXPECT_EQ(one[4], whole[4]);
      EXPECT_EQ(one[5], whole[5]);
      const ZlibView view = InflateWithZlib(one);
      EXPECT_TRUE(view.EndsAtTheEnd);
      EXPECT_EQ(view.Inflated, c.Payload);
      EXPECT_EQ(UnpackResourceExactly(one), c.Payload);
      // Deflating several segments at once changes nothing.
      EXPECT_EQ(
          Stream(c.Payload, level, {.WholeLimit = 0, .SegmentLength = c.Segment, .Threads = 3}),
          one);
    }
  }
}

TEST(ResourcePacker, APayloadOtherThanTheStatedLengthIsRefused) {
  for (const std::size_t limit : {std::size_t{0}, kWholePackLimit}) {
    SCOPED_TRACE(limit);
    MemorySink out;
    // Too few bytes can be noticed only at Finish, while too many are refused by the Write that
    // passes the length: 6 + 5 = 11 of 10.
    ResourcePacker shorter(10, Compression::Zlib(9), out, {.WholeLimit = limit});
    shorter.Write(Zeros(4));
    EXPECT_THROW(shorter.Finish(), FormatError);
    ResourcePacker longer(10, Compression::Zlib(9), out, {.WholeLimit = limit});
    longer.Write(Zeros(6));
    EXPECT_THROW(longer.Write(Zeros(5)), FormatError);
  }
  MemorySink out;
  // The constructor itself refuses these, before any Write: a level above 12, and a length of
  // 2147483648, one more than the signed 32-bit length field holds, with either compression.
  EXPECT_THROW(ResourcePacker(10, Compression::Zlib(13), out), FormatError);
  EXPECT_THROW(ResourcePacker(std::uint64_t{1} << 31, Compression::Zlib(9), out), FormatError);
  EXPECT_THROW(ResourcePacker(std::uint64_t{1} << 31, Compression::Xz(), out), FormatError);
}

}  // namespace
}  // namespace common
