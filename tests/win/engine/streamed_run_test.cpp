// The package inflated on a second thread: the pieces add up to the payload whatever the size and
// number of the buffers, an error of the inflating thread reaches the run with its type after the
// pieces before it, and the installer's checksums decide before the first write.

#include <gtest/gtest.h>

#include <string>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/installer_layout.h"
#include "common/format/package_writer.h"
#include "setup/engine/inflating_source.h"
#include "tests/win/engine/engine_fixture.h"

namespace {

using common::Bytes;
using common::ByteView;
using setup::FailureKind;
using setup::InflatingSource;
using setup::InstallOutcome;
using test_support::AsBytes;
using test_support::ListDirectory;
using test_support::ReadWholeFile;
using test_support::TestPayload;

Bytes Sample(std::size_t size) {
  Bytes data(size);
  std::uint32_t state = 12345;
  for (auto& byte : data) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 24 & 0x3F);  // a little compressible
  }
  return data;
}

Bytes AllPieces(InflatingSource& source) {
  Bytes joined;
  for (ByteView piece = source.NextPiece(); !piece.empty(); piece = source.NextPiece())
    joined.insert(joined.end(), piece.begin(), piece.end());
  return joined;
}

TEST(InflatingSource, PiecesAddUpToThePayloadWhateverTheBuffers) {
  const struct {
    std::size_t Size, BufferSize, Buffers;
  } cases[] = {
      {0, 4096, 4},
      {1, 4096, 4},
      {5000, 1, 1},
      {5000, 7, 2},
      {3 << 20, 4096, 4},
      {(3 << 20) + 17, 1 << 20, 4},
      {(3 << 20) + 17, 65536, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " bytes in " + std::to_string(c.Buffers) + " of " +
                 std::to_string(c.BufferSize));
    const Bytes payload = Sample(c.Size);
    const Bytes resource = common::PackResource(payload, 1);
    InflatingSource source(resource, c.BufferSize, c.Buffers);
    EXPECT_EQ(source.length(), c.Size);
    EXPECT_EQ(AllPieces(source), payload);
    EXPECT_TRUE(source.NextPiece().empty());  // the end stays the end
  }
}

TEST(InflatingSource, XzWorksFurtherAheadThanZlib) {
  // 6 MiB: more than zlib's 4 buffers of 1 MiB, fewer than xz's 32.
  const Bytes payload(6 << 20, 0x5A);
  const struct {
    common::Compression Compression;
    std::size_t Buffered;
  } cases[] = {{common::Compression::Zlib(1), 4 << 20}, {common::Compression::Xz(), 6 << 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(common::CodecName(c.Compression.Kind)));
    const Bytes resource = common::PackResource(payload, c.Compression);
    InflatingSource source(resource);
    EXPECT_EQ(source.bufferedBytes(), c.Buffered);
    EXPECT_EQ(AllPieces(source), payload);
  }
}

TEST(InflatingSource, NeverMoreBuffersThanThePayloadFills) {
  const struct {
    std::size_t Size, BufferSize, Buffers, Buffered;
  } cases[] = {
      {100000, 4096, 20, 20 * 4096},
      {10000, 4096, 20, 3 * 4096},
      {8192, 4096, 20, 2 * 4096},
      {1000, 4096, 20, 1000},
      {0, 4096, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " bytes");
    const Bytes payload = Sample(c.Size);
    const Bytes resource = common::PackResource(payload, common::Compression::Xz());
    InflatingSource source(resource, c.BufferSize, c.Buffers);
    EXPECT_EQ(source.bufferedBytes(), c.Buffered);
    EXPECT_EQ(AllPieces(source), payload);
  }
}

TEST(InflatingSource, DamageReachesTheReaderWithItsTypeAfterThePiecesBeforeIt) {
  const Bytes payload = Sample(4 << 20);
  Bytes resource = common::PackResource(payload, 1);
  resource[resource.size() / 2] ^= 0x55;
  InflatingSource source(resource, 65536, 2);
  std::size_t delivered = 0;
  try {
    for (ByteView piece = source.NextPiece(); !piece.empty(); piece = source.NextPiece()) {
      ASSERT_TRUE(std::equal(piece.begin(), piece.end(), payload.begin() + delivered));
      delivered += piece.size();
    }
    ADD_FAILURE() << "no error";
  } catch (const common::DecompressionError& error) {
    EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
  }
  EXPECT_GT(delivered, 0u);
  EXPECT_LT(delivered, payload.size());
  EXPECT_THROW(source.NextPiece(), common::DecompressionError);  // and stays raised
}

// A reader that stops at the stated length, as the package reader does, still meets a fault
// behind the last byte (here the stream's checksum): it comes in place of the last piece.
TEST(InflatingSource, AFaultBehindTheLastByteComesBeforeTheLastPiece) {
  const Bytes payload = Sample(100000);
  Bytes resource = common::PackResource(payload, 1);
  resource.back() ^= 1;
  InflatingSource source(resource, 4096, 2);
  std::size_t delivered = 0;
  try {
    while (delivered < payload.size()) {
      const ByteView piece = source.NextPiece();
      ASSERT_FALSE(piece.empty());
      delivered += piece.size();
    }
    ADD_FAILURE() << "no error";
  } catch (const common::DecompressionError& error) {
    EXPECT_NE(std::string(error.what()).find("incorrect data check"), std::string::npos)
        << error.what();
  }
  EXPECT_LT(delivered, payload.size());
}

TEST(InflatingSource, AStatedLengthBeyondTheFormatIsRaisedWhenMade) {
  Bytes resource = common::PackResource(Sample(100), 1);
  resource[3] = 0x80;
  EXPECT_THROW(InflatingSource{resource}, common::StatedLengthError);
}

// A reader that stops early leaves the thread stopped and joined, with buffers still to fill.
TEST(InflatingSource, AReaderThatStopsEarlyEndsTheThread) {
  const Bytes resource = common::PackResource(Bytes(64 << 20), 1);
  for (int i = 0; i < 20; ++i) {
    InflatingSource source(resource, 4096, 2);
    EXPECT_EQ(source.NextPiece().size(), 4096u);
  }
}

class StreamedRun : public test_support::EngineTest {
 protected:
  // The payload with an extra record stating the checksums of its resources as they are now.
  static void AddChecksums(TestPayload& payload) {
    std::vector<common::ResourceChecksum> checksums;
    for (const auto& [id, bytes] : payload.resources)
      checksums.push_back(common::ChecksumOf(static_cast<std::uint16_t>(id), bytes));
    payload.resources[common::kExtraResource] = common::WriteExtraRecord({.Checksums = checksums});
  }

  static const std::string& Large() {
    static const std::string large(3000000, 'b');
    return large;
  }

  static common::PackageContents Product() {
    return {.ProductTitle = "Streamed",
            .Files = {{"\\a.txt", AsBytes("alpha")}, {"\\sub\\b.bin", AsBytes(Large())}},
            .Components = {}};
  }
};

TEST_F(StreamedRun, WithChecksumsInstallsWhatAnInstallerWithoutThemInstalls) {
  TestPayload plain(Product());
  ASSERT_EQ(Install(plain, Request(common::kEnglish)).Outcome, InstallOutcome::Completed);
  const std::string manifest = ReadWholeFile(dest + "\\UninstFile.txt");
  const std::vector<std::string> events = view.events;
  test_support::RemoveTree(dest);
  view = {};

  TestPayload checked(Product());
  AddChecksums(checked);
  ASSERT_EQ(Install(checked, Request(common::kEnglish)).Outcome, InstallOutcome::Completed)
      << ::testing::PrintToString(view.errorMessages);
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"), manifest);
  EXPECT_TRUE(ReadWholeFile(dest + "\\sub\\b.bin") == Large());
  EXPECT_EQ(view.events, events);
  // The window processes its messages after each file, and within the large one as it arrives.
  EXPECT_GT(view.messagePasses, 2);
}

// The stored package of `product` with one bit of its last byte flipped.
Bytes Flipped(const common::PackageContents& product) {
  Bytes stored = common::PackResource(common::WritePackage(product));
  stored.back() ^= 1;
  return stored;
}

// Bytes that inflate soundly but are not what the builder wrote are refused before the first
// write when the checksums say so; without them, the same installer would install them.
TEST_F(StreamedRun, ResourcesThatDifferFromTheirChecksumsAreRefusedBeforeTheFirstWrite) {
  common::PackageContents other = Product();
  other.Files[0].Data = AsBytes("omega");
  const Bytes otherPackage = common::PackResource(common::WritePackage(other));
  const struct {
    const char* Name;
    int Resource;
    Bytes Stored;  // empty: the resource is taken away
    std::string Reason;
  } cases[] = {
      {"another sound package", common::kPackageResource, otherPackage,
       "the package (resource 20003) is " + std::to_string(otherPackage.size()) + " bytes"},
      {"a bit flipped in the package", common::kPackageResource, Flipped(Product()),
       "the package (resource 20003) has the CRC-32"},
      {"a package cut short", common::kPackageResource,
       Bytes(otherPackage.begin(), otherPackage.end() - 1), "the package (resource 20003) is"},
      {"another uninstaller", common::kUninstallerResource,
       common::PackResource(AsBytes("MZ another")), "the uninstaller (resource 20001)"},
      {"the uninstaller missing",
       common::kUninstallerResource,
       {},
       "the uninstaller (resource 20001) is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test_support::RemoveTree(dest);
    view = {};
    TestPayload payload(Product());
    AddChecksums(payload);
    if (c.Stored.empty())
      payload.resources.erase(c.Resource);
    else
      payload.resources[c.Resource] = c.Stored;
    const setup::InstallResult result = Install(payload, Request(common::kEnglish));
    EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
    ASSERT_EQ(view.errorMessages.size(), 1u);
    EXPECT_NE(view.errorMessages[0].find(c.Reason), std::string::npos) << view.errorMessages[0];
    EXPECT_EQ(ListDirectory(dest), std::vector<std::string>{});
  }
}

// With checksums that match, the package is trusted to be what the builder wrote and is read once:
// a path that leaves the destination is refused where the run reaches it, after the files before
// it, which the manifests list.
TEST_F(StreamedRun, AnUnsafePathBehindTheChecksumsStopsTheRunWithTheManifests) {
  common::PackageContents product = Product();
  product.Components = {"\\a.txt"};
  Bytes package = common::WritePackage(product);
  const std::string outside = "\\..\\x.dll";
  std::copy(outside.begin(), outside.end(), package.end() - common::kComponentSize);
  TestPayload payload(package);
  AddChecksums(payload);
  const setup::InstallResult result = Install(payload, Request(common::kEnglish));
  EXPECT_EQ(result.Outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
  ASSERT_EQ(view.errorMessages.size(), 1u);
  EXPECT_NE(view.errorMessages[0].find("component 1"), std::string::npos) << view.errorMessages[0];
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstFile.txt"),
            CrLfLines({dest + "\\unInstall.ini", dest + "\\a.txt", dest + "\\sub\\b.bin"}));
  EXPECT_EQ(ReadWholeFile(dest + "\\UninstDir.txt"), CrLfLines({dest + "\\sub\\"}));
}

// A package that states more than the format holds is named so in the run's language, the
// reader's words after it, and nothing is written.
TEST_F(StreamedRun, APackageStatingMoreThanTheFormatHoldsIsNamedInTheLanguage) {
  const struct {
    int Language;
    std::string Text;
  } cases[] = {
      {common::kEnglish,
       "This installer is damaged: its package states more than an installer can hold."},
      {common::kSimplifiedChinese,
       std::string(
           *common::LocalizedText(common::TextId::PackageTooLarge, common::kSimplifiedChinese))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    test_support::RemoveTree(dest);
    view = {};
    TestPayload payload(Product());
    Bytes& stored = payload.resources[common::kPackageResource];
    stored[3] = 0x80;  // a negative length: 2 GiB or more
    const setup::InstallResult result = Install(payload, Request(c.Language));
    EXPECT_EQ(result.Failure, FailureKind::DamagedInstaller);
    ASSERT_EQ(view.errorMessages.size(), 1u);
    EXPECT_TRUE(view.errorMessages[0].starts_with(c.Text)) << view.errorMessages[0];
    EXPECT_NE(view.errorMessages[0].find("states a negative length"), std::string::npos);
    EXPECT_EQ(ListDirectory(dest), std::vector<std::string>{});
  }
}

}  // namespace
