/*
 * Tests file output that appears under its name only on commit, reading in pieces, and
 * memory-mapped reading. Each test works in its own scratch folder and compares against generated
 * bytes kept in memory. For output the order matters: write, rewrite, read back, commit, and then
 * leave the scope before the folder is inspected.
 */
#include "tools/setupkit/system/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

namespace fs = std::filesystem;

// As 13 is odd, the values repeat only after 256 bytes, so data shifted by any distance that isn't
// a multiple of 256 compares unequal.
common::Bytes Pattern(std::size_t size) {
  common::Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
  return bytes;
}

// The names in `folder`, to see that nothing temporary is left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFile, CommitsWhatWasWrittenAndRewrittenAndReadsItBack) {
  const test::ScratchFolder folder;
  const common::Bytes bytes = Pattern(3 << 20);  // several pieces of ReadBack
  {
    OutputFile file(folder / "setup.exe");
    file.Write(common::ByteView(bytes).first(1000));
    file.Write(common::ByteView(bytes).subspan(1000));
    // Replaces two bytes already written without moving the end, which is why the size below is
    // unchanged.
    file.Rewrite(10, common::Bytes{0xAA, 0xBB});
    EXPECT_EQ(file.size(), bytes.size());
    EXPECT_FALSE(fs::exists(folder / "setup.exe"));  // not before it is complete
    common::Bytes back;
    file.ReadBack(5, bytes.size() - 5, [&](common::ByteView piece) {
      back.insert(back.end(), piece.begin(), piece.end());
    });
    // Reading back began at offset 5, so the bytes rewritten at 10 and 11 turn up at 5 and 6.
    common::Bytes expected(bytes.begin() + 5, bytes.end());
    expected[5] = 0xAA;
    expected[6] = 0xBB;
    EXPECT_EQ(back, expected);
    file.Commit();
  }
  common::Bytes expected = bytes;
  expected[10] = 0xAA;
  expected[11] = 0xBB;
  EXPECT_EQ(test::ReadBytes(folder / "setup.exe"), expected);
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"setup.exe"});
}

TEST(OutputFile, OneNotCommittedLeavesNothingAndTheOldFileAsItWas) {
  const test::ScratchFolder folder;
  test::WriteText(folder / "setup.exe", "old");
  {
    // The scope ends without Commit, so the destructor has to discard the 100 bytes.
    OutputFile file(folder / "setup.exe");
    file.Write(Pattern(100));
  }
  EXPECT_EQ(test::AsString(test::ReadBytes(folder / "setup.exe")), "old");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"setup.exe"});
  EXPECT_THROW(OutputFile(folder / "missing" / "setup.exe"), InputError);
}

TEST(ReadFileInPieces, HandsOnTheWholeFileInOrder) {
  const test::ScratchFolder folder;
  // Zero checks that an empty file gives size 0 and no call with an empty piece; the last size is
  // 3 bytes over 1 MiB, so a short tail can't be lost unnoticed.
  for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{(1 << 20) + 3}}) {
    SCOPED_TRACE(size);
    const common::Bytes bytes = Pattern(size);
    test::WriteBytes(folder / "file", bytes);
    common::Bytes read;
    EXPECT_EQ(ReadFileInPieces(folder / "file",
                               [&](common::ByteView piece) {
                                 EXPECT_FALSE(piece.empty());
                                 read.insert(read.end(), piece.begin(), piece.end());
                               }),
              size);
    EXPECT_EQ(read, bytes);
  }
  try {
    ReadFileInPieces(folder / "none", [](common::ByteView) {});
    ADD_FAILURE() << "read a missing file";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("none: cannot open"), std::string::npos);
  }
}

// Released pages read again from the file; memory that is no part of the mapping, a copy of it
// above all, keeps its bytes.
TEST(MappedFile, ReleasedPagesStayReadableAndOtherMemoryIsLeftAlone) {
  const test::ScratchFolder folder;
  const common::Bytes bytes = Pattern(4 << 20);
  test::WriteBytes(folder / "file", bytes);
  const MappedFile mapped(folder / "file");
  ASSERT_EQ(mapped.bytes().size(), bytes.size());
  EXPECT_TRUE(std::ranges::equal(mapped.bytes(), bytes));
  // The range starts and ends inside a page: with 4 KiB pages, 12345 is 57 bytes into one. The
  // bytes that share those edge pages must stay readable too.
  mapped.Release(mapped.bytes().subspan(12345, 2 << 20));
  EXPECT_TRUE(std::ranges::equal(mapped.bytes(), bytes));

  // The copy has no file behind it, so pages dropped from it could not be read in again and its
  // contents would be lost.
  const common::Bytes copy(mapped.bytes().begin(), mapped.bytes().end());
  mapped.Release(copy);
  EXPECT_EQ(copy, bytes);

  // Systems refuse to map zero bytes, so an empty file needs its own path to an empty view, while
  // a missing one is still an error.
  test::WriteBytes(folder / "empty", {});
  EXPECT_TRUE(MappedFile(folder / "empty").bytes().empty());
  EXPECT_THROW(MappedFile(folder / "none"), InputError);
}

}  // namespace
}  // namespace setupkit
