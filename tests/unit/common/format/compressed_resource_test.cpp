#include "common/format/compressed_resource.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <string>

#include "common/bytes/errors.h"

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

}  // namespace
}  // namespace common
