// A package inflated and read in pieces must read as one inflated whole: the same bytes, or an
// error of the same type, on every damaged resource of the damage matrix; and the reader over a
// source of pieces must read every cut of the package as the reader of a package in memory, the
// same values and the same errors in the same words, whatever the size of the pieces.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "common/bytes/errors.h"
#include "common/bytes/piece_reader.h"
#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/package_reader.h"
#include "common/format/package_writer.h"
#include "tests/damage/damage_cases.h"

namespace common {
namespace {

const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);

// What running `read` came to: its text, or the type and words of its error.
std::string Outcome(const std::function<std::string()>& read) {
  try {
    return read();
  } catch (const StatedLengthError& error) {
    return std::string("stated length error: ") + error.what();
  } catch (const DecompressionError& error) {
    return std::string("decompression error: ") + error.what();
  } catch (const ReadError& error) {
    return std::string("read error: ") + error.what();
  } catch (const UnsafePathError& error) {
    return std::string("unsafe path: ") + error.what();
  } catch (const std::exception& error) {
    return std::string("other error: ") + error.what();
  }
}

std::string Text(ByteView bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The payload of `resource` inflated `pieceSize` bytes at a time, the stream's end checked.
std::string InflatedInPieces(ByteView resource, std::size_t pieceSize) {
  ResourceInflater inflater(resource);
  std::string out;
  Bytes piece;
  while (inflater.delivered() < inflater.length()) {
    piece.resize(std::min(pieceSize, inflater.length() - inflater.delivered()));
    inflater.Read(piece);
    out += Text(piece);
  }
  inflater.Finish();
  return out;
}

// A source that hands over a buffer in pieces of one size, and counts what it handed over.
class PiecesOf final : public PieceSource {
 public:
  PiecesOf(ByteView bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  ByteView NextPiece() override {
    const ByteView piece = bytes_.first(std::min(size_, bytes_.size()));
    bytes_ = bytes_.subspan(piece.size());
    return piece;
  }

 private:
  ByteView bytes_;
  std::size_t size_;
};

// Everything the installer reads from a package, in its order, as text; the file data joined
// from the pieces it arrives in.
std::string Walk(PackageReader& reader) {
  std::string out;
  const PackageHeader header = reader.ReadHeader();
  out += "files " + std::to_string(header.FileCount) + "\n";
  out += "launch " + reader.ReadLaunchPath() + "\n";
  out += "title " + reader.ReadProductTitle() + "\n";
  const std::vector<PackageFileEntry> files = reader.ReadFileTable(header.FileCount);
  for (const PackageFileEntry& entry : files) {
    out += entry.RelativePath + " ";
    reader.ReadFileData(entry, [&out](ByteView piece) { out += Text(piece); });
    out += "\n";
  }
  const std::int32_t shortcuts = reader.ReadShortcutCount();
  for (std::int32_t n = 1; n <= shortcuts; ++n) {
    const ShortcutRecord record = reader.ReadShortcut(n);
    out += record.Target + " " + record.LinkName + " " + Text(record.Icon) + "\n";
  }
  const std::int32_t components = reader.ReadComponentCount();
  for (std::int32_t n = 1; n <= components; ++n)
    out += reader.ReadComponentPath(n) + "\n";
  reader.SkipRest();
  return out;
}

TEST(StreamedPackage, InflatingInPiecesMatchesInflatingWholeOnEveryDamagedResource) {
  const Bytes package = WritePackage(damage::MatrixProduct());
  const std::map<std::uint16_t, Bytes> stored = {
      {kUninstallerResource, PackResource(damage::MatrixUninstaller())},
      {kPackageResource, PackResource(package)}};
  std::vector<damage::Case> cases = damage::MakeCases(stored, kGbk, 200);
  for (const auto& [id, bytes] : stored)
    cases.push_back({"sound " + PayloadResourceName(id), id, damage::Kind::StoredFlip, bytes});
  int errors = 0;
  for (const damage::Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string whole = Outcome([&] { return Text(UnpackResourceExactly(c.Stored)); });
    errors += whole.find(" error: ") != std::string::npos ? 1 : 0;
    // The bytes, or the error's type: the inflater's words for some damage are its own.
    const auto kind = [](const std::string& outcome) {
      const std::size_t error = outcome.find(" error: ");
      return error == std::string::npos ? outcome : outcome.substr(0, error);
    };
    for (const std::size_t pieceSize : {std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
      EXPECT_EQ(kind(Outcome([&] { return InflatedInPieces(c.Stored, pieceSize); })), kind(whole))
          << pieceSize;
    }
  }
  EXPECT_GT(errors, 100);  // the matrix holds damage that is refused, not only sound streams
}

TEST(StreamedPackage, ReadingInPiecesMatchesReadingWholeAtEveryCut) {
  const Bytes package = WritePackage(damage::MatrixProduct());
  for (const std::size_t length : damage::PackageBoundaries(package, kGbk)) {
    const ByteView cut = ByteView(package).first(length);
    SCOPED_TRACE("cut to " + std::to_string(length));
    const std::string whole = Outcome([&] {
      PackageReader reader(cut, kGbk);
      return Walk(reader);
    });
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
      PiecesOf source(cut, pieceSize);
      EXPECT_EQ(Outcome([&] {
                  PackageReader reader(source, cut.size(), kGbk);
                  return Walk(reader);
                }),
                whole)
          << pieceSize;
    }
  }
  // The whole package reads to its end, its file data joined from the pieces.
  PiecesOf source(package, 3);
  PackageReader reader(source, package.size(), kGbk);
  const std::string walked = Walk(reader);
  EXPECT_NE(walked.find("\\bin\\app.exe"), std::string::npos);
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(StreamedPackage, ASourceThatEndsBeforeItsStatedLengthIsAReadErrorAtTheOffset) {
  const Bytes package = WritePackage(damage::MatrixProduct());
  PiecesOf source(ByteView(package).first(100), 30);
  PackageReader reader(source, package.size(), kGbk);
  (void)reader.ReadHeader();
  try {
    (void)reader.ReadLaunchPath();
    ADD_FAILURE() << "read";
  } catch (const ReadError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("the launch path at offset 12: the stream ends at offset 100, 8718 bytes"),
              std::string::npos)
        << error.what();
  }
}

// The paths check over a stream reads it to its stated length whatever it meets, so that the
// source checks the whole stream; an unsafe path anywhere is raised.
TEST(StreamedPackage, PathsCheckReadsTheWholeStream) {
  // The last component's path turned into one that leaves the destination.
  Bytes unsafePackage = WritePackage(damage::MatrixProduct());
  const std::string outside = "\\..\\x.dll";
  std::copy(outside.begin(), outside.end(), unsafePackage.end() - kComponentSize);
  PiecesOf unsafeSource(unsafePackage, 64);
  PackageReader unsafeReader(unsafeSource, unsafePackage.size(), kGbk);
  EXPECT_THROW(CheckPackagePaths(unsafeReader), UnsafePathError);

  // A package cut inside its file data: the walk stops at the fault, the stream is read on.
  const Bytes package = WritePackage(damage::MatrixProduct());
  const Bytes resource = PackResource(ByteView(package).first(package.size() - 600));
  ResourceInflater inflater(resource);
  struct Inflating final : PieceSource {
    explicit Inflating(ResourceInflater& i) : inflater(i) {}
    ByteView NextPiece() override {
      const std::size_t size = std::min(buffer.size(), inflater.length() - inflater.delivered());
      inflater.Read(std::span(buffer).first(size));
      return ByteView(buffer).first(size);
    }
    ResourceInflater& inflater;
    Bytes buffer = Bytes(256);
  } source(inflater);
  PackageReader reader(source, inflater.length(), kGbk);
  CheckPackagePaths(reader);
  EXPECT_EQ(inflater.delivered(), inflater.length());
  EXPECT_EQ(reader.remaining(), 0u);
}

}  // namespace
}  // namespace common
