#include "common/format/compressed_resource.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <string>

#include "common/bytes/byte_sink.h"
#include "common/bytes/errors.h"
#include "common/format/resource_packer.h"
#include "common/format/stream_codec.h"

namespace common {
namespace {

Bytes Sample(std::size_t size) {
  Bytes data(size);
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
  return data;
}

// A resource stating `stated` bytes around the zlib stream of `payload`.
Bytes WithStatedLength(const Bytes& payload, std::int32_t stated) {
  Bytes resource = PackResource(payload);
  StoreInt32(resource.data(), stated);
  return resource;
}

template <typename Error>
std::string MessageOf(const Bytes& resource, Bytes (*unpack)(ByteView) = UnpackResource) {
  try {
    unpack(resource);
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(CompressedResource, RoundTripsWithDefaultHeaderAndNothingBehindTheStream) {
  const Bytes payload = Sample(100000);
  const Bytes resource = PackResource(payload);
  EXPECT_EQ(LoadInt32(resource.data()), 100000);
  EXPECT_EQ(resource[4], 0x78);
  EXPECT_EQ(resource[5], 0xDA);  // the default level, 9, is one of the best-compression levels
  // One complete zlib stream that ends exactly at the end of the resource.
  Bytes check(payload.size());
  uLongf checkSize = static_cast<uLongf>(check.size());
  ASSERT_EQ(uncompress(check.data(), &checkSize, resource.data() + 4,
                       static_cast<uLong>(resource.size() - 4)),
            Z_OK);
  EXPECT_EQ(UnpackResource(resource), payload);
}

TEST(CompressedResource, LevelsGiveTheirHeaders) {
  const Bytes payload = Sample(1000);
  EXPECT_EQ(PackResource(payload, 1)[5], 0x01);
  EXPECT_EQ(PackResource(payload, 9)[5], 0xDA);
  EXPECT_EQ(PackResource(payload, 12)[5], 0xDA);
  EXPECT_EQ(UnpackResource(PackResource(payload, 0)), payload);
  EXPECT_EQ(UnpackResource(PackResource(payload, 12)), payload);
  EXPECT_THROW(PackResource(payload, -1), FormatError);
  EXPECT_THROW(PackResource(payload, 13), FormatError);
}

TEST(CompressedResource, ZeroLengthGivesEmptyBlock) {
  EXPECT_TRUE(UnpackResource(PackResource({})).empty());
}

TEST(CompressedResource, LongerStreamYieldsFirstStatedBytes) {
  const Bytes payload = Sample(5000);
  const Bytes block = UnpackResource(WithStatedLength(payload, 1234));
  EXPECT_EQ(block, Bytes(payload.begin(), payload.begin() + 1234));
  EXPECT_TRUE(UnpackResource(WithStatedLength(payload, 0)).empty());
}

// The first bytes of a longer stream count only once the whole stream has been inflated to its
// checksum: damage behind them, or damage that only makes the output longer, is refused.
TEST(CompressedResource, LongerStreamIsCheckedToItsEnd) {
  const Bytes payload = Sample(5000);
  for (const std::int32_t stated : {1234, 0}) {
    Bytes badChecksum = WithStatedLength(payload, stated);
    badChecksum[badChecksum.size() - 2] ^= 0xFF;
    EXPECT_THROW(UnpackResource(badChecksum), DecompressionError) << "stated " << stated;
    Bytes cut = WithStatedLength(payload, stated);
    cut.resize(cut.size() - 3);
    EXPECT_THROW(UnpackResource(cut), DecompressionError) << "stated " << stated;
  }
}

// Read exactly, a stream longer than stated is an error, whether the stated length ends inside
// the stream or is 0; a stream of the stated length reads as before.
TEST(CompressedResource, LongerStreamIsAnErrorWhenReadExactly) {
  const Bytes payload = Sample(5000);
  for (const std::int32_t stated : {1234, 4999, 0}) {
    const std::string message =
        MessageOf<DecompressionError>(WithStatedLength(payload, stated), UnpackResourceExactly);
    EXPECT_NE(message.find("more than the " + std::to_string(stated) + " bytes it states"),
              std::string::npos)
        << message;
  }
  EXPECT_EQ(UnpackResourceExactly(PackResource(payload)), payload);
  EXPECT_TRUE(UnpackResourceExactly(PackResource({})).empty());
}

TEST(CompressedResource, ShorterStreamIsAnError) {
  const std::string message = MessageOf<DecompressionError>(WithStatedLength(Sample(100), 101));
  EXPECT_NE(message.find("inflates to 100 bytes but states 101"), std::string::npos) << message;
}

TEST(CompressedResource, NegativeLengthIsAnError) {
  const std::string message = MessageOf<DecompressionError>(WithStatedLength(Sample(100), -1));
  EXPECT_NE(message.find("negative length"), std::string::npos) << message;
}

// A damaged length field is refused before its buffer is allocated: 12 bytes that claim
// 1.2 GB. The densest stream there is, zeros at the highest level, still reads.
TEST(CompressedResource, LengthBeyondWhatTheStreamCanHoldIsAnError) {
  const Bytes claim{0x78, 0xda, 0x73, 0x49, 0xcd, 0x49, 0xcd, 0xcd, 0xcd, 0x57, 0xc8, 0xc9};
  const std::string message = MessageOf<DecompressionError>(claim);
  EXPECT_NE(message.find("states 1232329336 bytes, more than its 8 compressed bytes can hold"),
            std::string::npos)
      << message;
  const Bytes zeros(8 << 20, 0);
  EXPECT_EQ(UnpackResource(PackResource(zeros, kMaxCompressionLevel)), zeros);
}

TEST(CompressedResource, TrailingBytesAreAnError) {
  Bytes resource = PackResource(Sample(100));
  resource.push_back(0);
  resource.push_back(0);
  const std::string message = MessageOf<DecompressionError>(resource);
  EXPECT_NE(message.find("2 bytes after the end"), std::string::npos) << message;
}

TEST(CompressedResource, StreamCutShortIsAnErrorWhereverItIsCut) {
  const Bytes resource = PackResource(Sample(3000));
  // Cut inside the deflate data, and inside the Adler-32 trailer once all bytes are delivered.
  for (const std::size_t keep : {std::size_t{6}, resource.size() / 2, resource.size() - 1}) {
    const Bytes cut(resource.begin(), resource.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_THROW(UnpackResource(cut), DecompressionError) << "kept " << keep;
  }
}

TEST(CompressedResource, DamagedDataIsAnError) {
  Bytes resource = PackResource(Sample(3000));
  resource[resource.size() - 2] ^= 0xFF;  // the checksum no longer matches
  EXPECT_THROW(UnpackResource(resource), DecompressionError);
  Bytes badHeader = PackResource(Sample(30));
  badHeader[4] = 0x00;
  EXPECT_THROW(UnpackResource(badHeader), DecompressionError);
}

TEST(CompressedResource, SmallerDeclaredWindowIsReadAsZlibReadsIt) {
  // Two copies of 2000 bytes: the second is one match 2000 bytes back.
  Bytes payload = Sample(2000);
  payload.insert(payload.end(), payload.begin(), payload.end());
  Bytes resource = PackResource(payload);
  // The same stream declaring a 1 KiB window (CINFO 2), the header check bits made valid again.
  // zlib, given the whole output at once, does not hold the match against the declared window.
  resource[4] = 0x28;
  resource[5] = static_cast<std::uint8_t>(31 - (0x28 * 256 % 31));
  Bytes check(payload.size());
  uLongf checkSize = static_cast<uLongf>(check.size());
  ASSERT_EQ(uncompress(check.data(), &checkSize, resource.data() + 4,
                       static_cast<uLong>(resource.size() - 4)),
            Z_OK);
  EXPECT_EQ(check, payload);
  EXPECT_EQ(UnpackResource(resource), payload);
}

TEST(CompressedResource, ShorterThanLengthFieldIsAReadError) {
  EXPECT_THROW(UnpackResource(Bytes{1, 0, 0}), ReadError);
  EXPECT_THROW(UnpackResource(Bytes{}), ReadError);
}

TEST(CompressedResource, LargePayloadRoundTrips) {
  const Bytes payload = Sample(3 << 20);
  EXPECT_EQ(UnpackResource(PackResource(payload, 1)), payload);
}

TEST(CompressedResourceFront, InflatesOnlyTheFrontAndIgnoresWhatLiesBehindIt) {
  const Bytes payload = Sample(200000);
  Bytes resource = PackResource(payload);
  const Bytes whole = resource;
  // Damage near the end of the stream (and its checksum) lies behind a short front.
  resource[resource.size() - 10] ^= 0xFF;
  resource.back() ^= 0xFF;
  const Bytes front = UnpackResourceFront(resource, 1000);
  EXPECT_EQ(front, Bytes(payload.begin(), payload.begin() + 1000));
  EXPECT_THROW(UnpackResource(resource), DecompressionError);
  // A front longer than the payload is the payload; a front of nothing inflates nothing.
  EXPECT_EQ(UnpackResourceFront(whole, 1u << 20), payload);
  EXPECT_EQ(UnpackResourceFront(whole, 0), Bytes{});
}

TEST(CompressedResourceFront, DamageOrAnEndWithinTheFrontIsAnError) {
  const Bytes payload = Sample(5000);
  const Bytes resource = PackResource(payload);
  const Bytes cut(resource.begin(), resource.begin() + 12);
  Bytes damaged = resource;
  damaged[4] ^= 0xFF;  // the zlib header
  const struct {
    const char* name;
    Bytes resource;
    std::string reason;
  } cases[] = {
      {"cut short", cut, "cut short"},
      {"damaged", damaged, "damaged"},
      {"inflates to less than it states", WithStatedLength(payload, 6000), "states 6000"},
      {"negative length", WithStatedLength(payload, -1), "negative"},
  };
  for (const auto& c : cases) {
    std::string message = "(no error)";
    try {
      UnpackResourceFront(c.resource, 5500);
    } catch (const DecompressionError& error) {
      message = error.what();
    }
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
  }
}

// What the streaming inflater makes of a resource read in pieces of `piece` bytes: the payload,
// or the error's text.
std::string InflateInPieces(const Bytes& resource, std::size_t piece, std::size_t* doneBytes) {
  try {
    ResourceInflater inflater(resource, [&](ByteView done) { *doneBytes += done.size(); });
    Bytes payload(inflater.length());
    for (std::size_t at = 0; at < payload.size(); at += piece)
      inflater.Read(std::span(payload).subspan(at, std::min(piece, payload.size() - at)));
    inflater.Finish();
    return std::string(payload.begin(), payload.end());
  } catch (const ReadError& error) {
    return std::string("ReadError: ") + error.what();
  } catch (const DecompressionError& error) {
    return std::string("DecompressionError: ") + error.what();
  }
}

std::string UnpackExactly(const Bytes& resource) {
  try {
    const Bytes payload = UnpackResourceExactly(resource);
    return std::string(payload.begin(), payload.end());
  } catch (const ReadError& error) {
    return std::string("ReadError: ") + error.what();
  } catch (const DecompressionError& error) {
    return std::string("DecompressionError: ") + error.what();
  }
}

// The streaming inflater agrees with UnpackResourceExactly, result or error text, on sound and
// damaged resources alike, whatever pieces it is read in; and it tells of every compressed byte.
TEST(ResourceInflater, AgreesWithUnpackResourceExactly) {
  const Bytes sound = PackResource(Sample(300000));
  const Bytes sample = Sample(3000);
  std::vector<std::pair<std::string, Bytes>> cases = {
      {"sound", sound},
      {"empty payload", PackResource({})},
      {"stored blocks", PackResource(Sample(70000), 0)},
      {"longer than stated", WithStatedLength(sample, 2999)},
      {"shorter than stated", WithStatedLength(sample, 3001)},
      {"negative length", WithStatedLength(sample, -1)},
      {"no length", {1, 2}},
  };
  Bytes trailing = PackResource(sample);
  trailing.push_back(0);
  cases.emplace_back("a byte behind the stream", trailing);
  for (const std::size_t keep :
       {std::size_t{4}, std::size_t{6}, sound.size() / 2, sound.size() - 1})
    cases.emplace_back("cut to " + std::to_string(keep),
                       Bytes(sound.begin(), sound.begin() + keep));
  for (const std::size_t at :
       {std::size_t{4}, std::size_t{40}, sound.size() / 3, sound.size() - 2}) {
    Bytes flipped = sound;
    flipped[at] ^= 0x10;
    cases.emplace_back("flipped at " + std::to_string(at), flipped);
  }
  for (const auto& [label, resource] : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
      SCOPED_TRACE(label + ", pieces of " + std::to_string(piece));
      std::size_t done = 0;
      const std::string streamed = InflateInPieces(resource, piece, &done);
      EXPECT_EQ(streamed, UnpackExactly(resource));
      if (streamed.find("Error: ") == std::string::npos) {
        EXPECT_EQ(done, resource.size() - 4);
      }
    }
  }
}

// The xz side of the format.

const std::string kFixturePayload = [] {
  std::string text;
  for (int i = 0; i < 3; ++i)
    text += "hello, hello, hello installer\n";
  return text;
}();

// xz streams of kFixturePayload made by Python's lzma module (liblzma), each with one setting the
// reader must judge.
const Bytes kXzNoCheck = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x00, 0xff, 0x12, 0xd9, 0x41, 0x02, 0x00, 0x21, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x37, 0x27, 0x97, 0xd6, 0xe0, 0x00, 0x59, 0x00, 0x1b, 0x5d, 0x00, 0x34,
    0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac, 0xca, 0xfd, 0xf1, 0xd0, 0xc7, 0xa6,
    0xa2, 0x35, 0x83, 0xcd, 0x7f, 0xbc, 0x35, 0xb5, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2f, 0x5a,
    0xac, 0x35, 0x24, 0xb9, 0x06, 0x72, 0x9e, 0x7a, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x5a,
};
const Bytes kXzSha256 = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x0a, 0xe1, 0xfb, 0x0c, 0xa1, 0x02, 0x00, 0x21, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x37, 0x27, 0x97, 0xd6, 0xe0, 0x00, 0x59, 0x00, 0x1b, 0x5d, 0x00, 0x34,
    0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac, 0xca, 0xfd, 0xf1, 0xd0, 0xc7, 0xa6,
    0xa2, 0x35, 0x83, 0xcd, 0x7f, 0xbc, 0x35, 0xb5, 0xa0, 0x00, 0x00, 0x00, 0x41, 0x98, 0xf7, 0xc4,
    0x41, 0xc5, 0x58, 0x1b, 0x90, 0xa9, 0x4b, 0x2f, 0x80, 0xb7, 0x93, 0x1b, 0xca, 0xe6, 0x64, 0x98,
    0xd6, 0xae, 0x05, 0x6b, 0xcb, 0x22, 0x9b, 0xb3, 0x07, 0x09, 0x86, 0xe8, 0x00, 0x01, 0x4f, 0x5a,
    0x0b, 0x5e, 0xd9, 0xdc, 0x18, 0x9b, 0x4b, 0x9a, 0x01, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x59, 0x5a,
};
const Bytes kXzX86 = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x04, 0xe6, 0xd6, 0xb4, 0x46, 0x02, 0x01, 0x04,
    0x00, 0x21, 0x01, 0x00, 0x00, 0xda, 0x33, 0xad, 0x03, 0xe0, 0x00, 0x59, 0x00, 0x1b, 0x5d,
    0x00, 0x34, 0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac, 0xca, 0xfd, 0xf1,
    0xd0, 0xc7, 0xa6, 0xa2, 0x35, 0x83, 0xcd, 0x7f, 0xbc, 0x35, 0xb5, 0xa0, 0x00, 0x00, 0x00,
    0x2b, 0x8e, 0x44, 0x2b, 0x35, 0x10, 0x86, 0xb9, 0x00, 0x01, 0x37, 0x5a, 0xf5, 0xad, 0x3f,
    0x3b, 0x1f, 0xb6, 0xf3, 0x7d, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x59, 0x5a,
};
const Bytes kXzLargeDictionary = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x04, 0xe6, 0xd6, 0xb4, 0x46, 0x02, 0x00, 0x21,
    0x01, 0x1c, 0x00, 0x00, 0x00, 0x10, 0xcf, 0x58, 0xcc, 0xe0, 0x00, 0x59, 0x00, 0x1b, 0x5d,
    0x00, 0x34, 0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac, 0xca, 0xfd, 0xf1,
    0xd0, 0xc7, 0xa6, 0xa2, 0x35, 0x83, 0xcd, 0x7f, 0xbc, 0x35, 0xb5, 0xa0, 0x00, 0x00, 0x00,
    0x2b, 0x8e, 0x44, 0x2b, 0x35, 0x10, 0x86, 0xb9, 0x00, 0x01, 0x37, 0x5a, 0xf5, 0xad, 0x3f,
    0x3b, 0x1f, 0xb6, 0xf3, 0x7d, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x59, 0x5a,
};
const Bytes kXzCrc32 = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x01, 0x69, 0x22, 0xde, 0x36, 0x02, 0x00,
    0x21, 0x01, 0x00, 0x00, 0x00, 0x00, 0x37, 0x27, 0x97, 0xd6, 0xe0, 0x00, 0x59, 0x00,
    0x1b, 0x5d, 0x00, 0x34, 0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac,
    0xca, 0xfd, 0xf1, 0xd0, 0xc7, 0xa6, 0xa2, 0x35, 0x83, 0xcd, 0x7f, 0xbc, 0x35, 0xb5,
    0xa0, 0x00, 0x00, 0x00, 0x34, 0x8c, 0x0f, 0x0f, 0x00, 0x01, 0x33, 0x5a, 0xf1, 0x68,
    0x53, 0x5f, 0x90, 0x42, 0x99, 0x0d, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x59, 0x5a,
};
const Bytes kXzTwoStreams = {
    0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x04, 0xe6, 0xd6, 0xb4, 0x46, 0x02, 0x00, 0x21, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x37, 0x27, 0x97, 0xd6, 0xe0, 0x00, 0x2c, 0x00, 0x1a, 0x5d, 0x00, 0x34,
    0x19, 0x49, 0xee, 0x8d, 0xef, 0x8c, 0x87, 0x32, 0x01, 0xac, 0xca, 0xfd, 0xf1, 0xd0, 0xc7, 0xa6,
    0xa2, 0x35, 0x83, 0xcd, 0x1e, 0x55, 0x58, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0xfe, 0x99, 0x17,
    0xcd, 0xef, 0xc8, 0xd3, 0x00, 0x01, 0x36, 0x2d, 0x2b, 0x78, 0x45, 0xec, 0x1f, 0xb6, 0xf3, 0x7d,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x59, 0x5a, 0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00, 0x00, 0x04,
    0xe6, 0xd6, 0xb4, 0x46, 0x02, 0x00, 0x21, 0x01, 0x00, 0x00, 0x00, 0x00, 0x37, 0x27, 0x97, 0xd6,
    0xe0, 0x00, 0x2c, 0x00, 0x1c, 0x5d, 0x00, 0x32, 0x9b, 0x2c, 0xde, 0x20, 0x2c, 0x8f, 0x27, 0x2f,
    0x5b, 0xe9, 0x31, 0x16, 0xca, 0xf9, 0xe0, 0x64, 0xf9, 0x42, 0x98, 0x31, 0x01, 0xd7, 0x99, 0x12,
    0x4c, 0x40, 0x00, 0x00, 0x90, 0xcd, 0xf4, 0xc3, 0x81, 0x84, 0x6b, 0x05, 0x00, 0x01, 0x38, 0x2d,
    0xa5, 0x55, 0xc6, 0x72, 0x1f, 0xb6, 0xf3, 0x7d, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x59, 0x5a,
};

Bytes WithLength(std::int32_t stated, const Bytes& stream) {
  Bytes resource(4);
  StoreInt32(resource.data(), stated);
  resource.insert(resource.end(), stream.begin(), stream.end());
  return resource;
}

Bytes PackXz(const Bytes& payload) {
  return PackResource(payload, Compression::Xz());
}

TEST(XzResource, TheLayoutIsTheLengthThenOneXzStreamOfOneLzma2Block) {
  const Bytes resource = PackXz(Sample(1000));
  ASSERT_GT(resource.size(), 24u);
  EXPECT_EQ(Bytes(resource.begin(), resource.begin() + 4), (Bytes{0xE8, 0x03, 0x00, 0x00}));
  EXPECT_EQ(Bytes(resource.begin() + 4, resource.begin() + 10),
            Bytes(kXzMagic.begin(), kXzMagic.end()));
  EXPECT_EQ(resource[10], 0x00);  // stream flags: CRC-64
  EXPECT_EQ(resource[11], 0x04);
  // The block header: 8 bytes, no sizes stated, one filter, LZMA2 (0x21) with one byte of
  // properties, the dictionary: 0 is 4 KiB.
  EXPECT_EQ(Bytes(resource.begin() + 16, resource.begin() + 21),
            (Bytes{0x02, 0x00, 0x21, 0x01, 0x00}));
  EXPECT_EQ(CodecOf(ByteView(resource).subspan(4)), Codec::Xz);
  EXPECT_EQ(CodecOf(ByteView(PackResource(Sample(1000))).subspan(4)), Codec::Zlib);
  // The whole resource, length field included, tells the same; one too short for its length
  // field is left to the reader, which names it.
  EXPECT_EQ(ResourceCodec(resource), Codec::Xz);
  EXPECT_EQ(ResourceCodec(PackResource(Sample(1000))), Codec::Zlib);
  EXPECT_EQ(ResourceCodec(ByteView(resource).first(3)), Codec::Zlib);
  // The stream's last two bytes are xz's footer magic: nothing follows it.
  EXPECT_EQ(Bytes(resource.end() - 2, resource.end()), (Bytes{0x59, 0x5A}));
}

TEST(XzResource, TheDictionaryIsThePayloadsLengthWithinItsBounds) {
  const struct {
    std::uint64_t length;
    std::uint32_t dictionary;
  } cases[] = {{0, 4096},
               {1000, 4096},
               {4097, 4097},
               {42016630, 42016630},
               {std::uint64_t{64} << 20, std::uint32_t{64} << 20},
               {std::uint64_t{2} << 30, std::uint32_t{64} << 20}};
  for (const auto& c : cases)
    EXPECT_EQ(DictionaryFor(c.length), c.dictionary) << c.length;
  // A payload of 1 MiB + 1 states the next size a block header can hold: 1.5 MiB (byte 0x11).
  const Bytes resource = PackXz(Sample((std::size_t{1} << 20) + 1));
  EXPECT_EQ(resource[20], 0x11);
}

TEST(XzResource, RoundTripsWholeAndInPiecesWithTheSameBytes) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300000}}) {
    SCOPED_TRACE(size);
    const Bytes payload = Sample(size);
    const Bytes resource = PackXz(payload);
    EXPECT_EQ(UnpackResource(resource), payload);
    EXPECT_EQ(UnpackResourceExactly(resource), payload);
    EXPECT_EQ(UnpackResourceFront(resource, 100),
              Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(
                                                           std::min<std::size_t>(size, 100))));
    MemorySink out;
    ResourcePacker packer(payload.size(), Compression::Xz(), out);
    for (std::size_t at = 0; at < payload.size(); at += 777)
      packer.Write(ByteView(payload).subspan(at, std::min<std::size_t>(777, payload.size() - at)));
    packer.Finish();
    EXPECT_EQ(out.bytes(), resource);
    EXPECT_EQ(packer.packedBytes(), resource.size());
  }
}

// A long run of zeros is the densest stream xz writes; the reader's bound still lets it through,
// and refuses a few bytes that claim far more.
TEST(XzResource, TheExpansionBoundHoldsXzsDensestStream) {
  const Bytes zeros(std::size_t{32} << 20, 0);
  const Bytes resource = PackXz(zeros);
  EXPECT_LT(resource.size() * 4096, zeros.size());  // denser than deflate could ever be
  EXPECT_EQ(UnpackResource(resource), zeros);
  const std::string message = MessageOf<StatedLengthError>(WithLength(100000000, kXzCrc32));
  EXPECT_NE(message.find("states 100000000 bytes, more than its 84 compressed bytes can hold"),
            std::string::npos)
      << message;
}

TEST(XzResource, EveryStreamTheReaderMustNotTrustIsRefusedWithItsReason) {
  const auto stated = static_cast<std::int32_t>(kFixturePayload.size());
  const Bytes sound = PackXz(Sample(3000));
  Bytes flippedData = sound;
  flippedData[sound.size() / 2] ^= 0x01;
  Bytes flippedCheck = sound;
  flippedCheck[sound.size() - 20] ^= 0x01;  // inside the CRC-64 or the index
  Bytes flippedHeader = sound;
  flippedHeader[11] ^= 0x01;  // stream flags, under their CRC-32
  Bytes padded = sound;
  padded.insert(padded.end(), 4, 0x00);  // stream padding, which xz itself would accept
  const struct {
    const char* name;
    Bytes resource;
    const char* reason;
  } cases[] = {
      {"no check", WithLength(stated, kXzNoCheck), "no CRC-64 or CRC-32 check (check type 0)"},
      {"SHA-256 check", WithLength(stated, kXzSha256), "no CRC-64 or CRC-32 check (check type 10)"},
      {"a filter other than LZMA2", WithLength(stated, kXzX86), "other than LZMA2"},
      {"a dictionary larger than the payload needs", WithLength(stated, kXzLargeDictionary),
       "bytes of decoder memory, more than its length needs"},
      {"a second stream behind the first", WithLength(45, kXzTwoStreams),
       "bytes after the end of its xz stream"},
      {"stream padding", padded, "4 bytes after the end of its xz stream"},
      {"shorter than stated", WithLength(stated + 1, kXzCrc32),
       "inflates to 90 bytes but states 91"},
      {"longer than stated", WithLength(stated - 1, kXzCrc32), "more than the 89 bytes it states"},
      {"negative length", WithLength(-1, kXzCrc32), "negative length"},
      {"cut in the header", Bytes(sound.begin(), sound.begin() + 12),
       "the xz stream is cut short after 0 of 3000 bytes"},
      {"cut before the footer", Bytes(sound.begin(), sound.end() - 6), "is cut short"},
      {"a flipped bit in the data", flippedData, "its xz stream"},
      {"a flipped bit near the end", flippedCheck, "its xz stream"},
      {"a flipped bit in the stream flags", flippedHeader, "its xz stream"},
  };
  for (const auto& c : cases) {
    const std::string message = UnpackExactly(c.resource);
    EXPECT_NE(message.find("DecompressionError: "), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    std::size_t done = 0;
    EXPECT_EQ(InflateInPieces(c.resource, 7, &done), message) << c.name;
  }
  EXPECT_EQ(UnpackExactly(WithLength(stated, kXzCrc32)), kFixturePayload);
}

// The front reader and the streaming reader see an xz resource as they see a zlib one.
TEST(XzResource, TheStreamingReaderTellsTheCodecAndEveryPiece) {
  const Bytes resource = PackXz(Sample(3 << 20));
  std::size_t done = 0;
  ResourceInflater inflater(resource, [&](ByteView piece) { done += piece.size(); });
  EXPECT_EQ(inflater.codec(), Codec::Xz);
  Bytes payload(inflater.length());
  inflater.Read(payload);
  inflater.Finish();
  EXPECT_EQ(payload, Sample(3 << 20));
  EXPECT_EQ(done, resource.size() - 4);
  EXPECT_EQ(ResourceInflater(PackResource(Sample(10))).codec(), Codec::Zlib);
}

}  // namespace
}  // namespace common
