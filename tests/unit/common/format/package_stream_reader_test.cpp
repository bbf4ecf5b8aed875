/*
 * Checks the reader that takes a package from a compressed resource while it inflates against
 * ReadPackage, which works on the whole package in memory. Each case is the sample package, sound
 * or with one change. Streamed and InMemory turn what their reader gives, or the error it throws,
 * into text, and the two texts must be equal. CollectingSink gathers the streamed files and checks
 * the order of its calls. The last test damages the compressed stream itself, which the reader in
 * memory never sees.
 */
#include "common/format/package_stream_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/bytes/errors.h"
#include "common/format/package_writer.h"

namespace common {
namespace {

const LeadByteSet kGbk = LeadByteSet::ForCodePage(936);

// Three files (one empty, one of 3 MiB that comes in several pieces), two shortcuts, one with an
// icon, and a component.
Bytes SamplePackage(const Bytes& large) {
  // The lengths of these two arrays, 5 and 6 bytes, are part of the offsets worked out in the test
  // below and must change with them.
  static const Bytes kTool = {'M', 'Z', 1, 2, 3};
  static const Bytes kIcon = {0, 0, 1, 0, 1, 0};
  PackageContents contents;
  contents.LaunchPath = "\\bin\\tool.exe";
  contents.ProductTitle = "Tool \xB9\xA4\xBE\xDF";
  contents.Files = {{"\\bin\\tool.exe", kTool}, {"\\empty.txt", {}}, {"\\data\\big.bin", large}};
  contents.Shortcuts = {{kShellLink, "\\bin\\tool.exe", "", {}},
                        {kInternetShortcut, "https://example.invalid/", "Site", kIcon}};
  contents.Components = {"\\bin\\tool.exe"};
  return WritePackage(contents);
}

// Collects every file the stream hands on, and checks the order of the calls.
class CollectingSink final : public PackageFileSink {
 public:
  void Begin(std::size_t index, const PackageFileEntry& entry) override {
    EXPECT_FALSE(open_);
    // Indexes start at 0 and leave no gap, so the number of files gathered so far is the next
    // index.
    EXPECT_EQ(index, files.size());
    files.push_back({entry.RelativePath, {}});
    open_ = true;
  }
  void Write(ByteView piece) override {
    EXPECT_TRUE(open_);
    files.back().second.insert(files.back().second.end(), piece.begin(), piece.end());
  }
  // An empty file needs no Write in between: its entry, without data, stands since Begin.
  void End() override {
    EXPECT_TRUE(open_);
    open_ = false;
  }

  std::vector<std::pair<std::string, Bytes>> files;

 private:
  bool open_ = false;
};

// Everything a reading gives, or its error, as text: the two readers must agree on it.
std::string Describe(const Package& package, const std::vector<Bytes>& data) {
  // The data must hold an element for each file, in table order, since it is indexed without a
  // check.
  std::string out = std::to_string(package.Header.FileCount) + "|" + package.LaunchPath + "|" +
                    package.ProductTitle;
  for (std::size_t i = 0; i < package.Files.size(); ++i) {
    out += "|" + package.Files[i].RelativePath + ":" + std::to_string(package.Files[i].Size) + ":" +
           std::string(data[i].begin(), data[i].end());
  }
  for (const auto& s : package.Shortcuts) {
    out += "|" + std::to_string(s.Kind) + ":" + s.Target + ":" + s.LinkName + ":" +
           std::string(s.Icon.begin(), s.Icon.end());
  }
  for (const auto& c : package.Components)
    out += "|" + c;
  return out + "|trailing " + std::to_string(package.TrailingBytes);
}

// Puts the type of the error before its message, so the readers must agree on both. An exception
// that is neither of the two types passes through and fails the test.
template <typename Read>
std::string Outcome(Read read) {
  try {
    return read();
  } catch (const ReadError& error) {
    return std::string("ReadError: ") + error.what();
  } catch (const UnsafePathError& error) {
    return std::string("UnsafePathError: ") + error.what();
  }
}

std::string InMemory(const Bytes& package) {
  return Outcome([&] {
    const Package read = ReadPackage(package, kGbk);
    std::vector<Bytes> data;
    for (const ByteView file : read.FileData)
      data.emplace_back(file.begin(), file.end());
    return Describe(read, data);
  });
}

std::string Streamed(const Bytes& package) {
  // Packed after the damage was done, so the zlib stream is sound and only the package inside it
  // is not.
  const Bytes resource = PackResource(package, 1);
  return Outcome([&] {
    ResourceInflater in(resource);
    CollectingSink sink;
    const StreamedPackage read = ReadPackageStream(in, kGbk, sink);
    std::vector<Bytes> data;
    for (std::size_t i = 0; i < sink.files.size(); ++i) {
      EXPECT_EQ(sink.files[i].first, read.Walked.Files[i].RelativePath);
      data.push_back(sink.files[i].second);
    }
    EXPECT_EQ(data.size(), read.Walked.Files.size());
    return Describe(read.Walked, data);
  });
}

// The two readers agree on the sound package and on every damage: cut at every boundary of the
// layout and either side of it, counts and sizes that are negative, too large or just fit, a
// path that leaves the destination, and bytes behind the components.
TEST(PackageStream, ReadsAsReadPackageDoesSoundOrDamaged) {
  Bytes large(3 << 20);
  // Neighbouring bytes differ, so data shifted by one byte shows: byte 1 is 31 >> 4 = 1, byte 2 is
  // 62 >> 4 = 3.
  for (std::size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<std::uint8_t>(i * 31 >> 4);
  const Bytes sound = SamplePackage(large);
  // A header of 12 bytes and two names of 260 make 532. A table entry is a size of 4 bytes and a
  // path of 260, so the file data starts at 532 + 792 = 1324.
  const std::size_t table = 532;
  const std::size_t data = table + 3 * 264;
  const std::size_t shortcuts = data + 5 + large.size();
  const std::size_t second = shortcuts + 4 + 528;
  const std::size_t components = second + 528 + 6;

  std::vector<std::pair<std::string, Bytes>> cases = {{"sound", sound}};
  for (const std::size_t boundary :
       {std::size_t{0}, std::size_t{12}, std::size_t{272}, table, data, data + 5, shortcuts,
        shortcuts + 4, second, second + 528, components, components + 4}) {
    // For boundary 0 the subtraction wraps round to the largest size_t, and the comparison with
    // the package size drops that case.
    for (const std::size_t keep : {boundary - 1, boundary, boundary + 1}) {
      if (keep < sound.size())
        cases.emplace_back("cut to " + std::to_string(keep),
                           Bytes(sound.begin(), sound.begin() + keep));
    }
  }
  const auto with = [&](std::size_t at, std::int32_t value) {
    Bytes bytes = sound;
    StoreInt32(&bytes[at], value);
    return bytes;
  };
  // With a file count of 4, the fourth table entry is read out of the file data, from the tool's
  // 'M' on. An icon size of 5000 is too large because only 6 + 4 + 260 = 270 bytes follow the
  // record.
  const struct {
    const char* Label;
    std::size_t At;
    std::int32_t Value;
  } fields[] = {{"file count negative", 8, -1},
                {"file count too large", 8, 2147483647},
                {"file count one more", 8, 4},
                {"file size negative", table + 264 * 2, -1},
                {"file size past the end", table + 264 * 2, 2147483647},
                {"shortcut count too large", shortcuts, 100000},
                {"shortcut count negative", shortcuts, -2},
                {"icon size negative", second + 524, -6},
                {"icon size past the end", second + 524, 5000},
                {"component count too large", components, 2},
                {"component count negative", components, -1}};
  for (const auto& f : fields)
    cases.emplace_back(f.Label, with(f.At, f.Value));
  Bytes escaping = sound;
  // Five characters and the terminator, which cuts off the ".txt" left from the old name. The 4
  // steps over the entry's size.
  std::copy_n("\\..\\x", 6, escaping.begin() + table + 264 + 4);
  cases.emplace_back("a path that leaves the destination", escaping);
  // Bytes behind the last component are no error; both readers must count 3000.
  Bytes trailing = sound;
  trailing.insert(trailing.end(), 3000, 0xAB);
  cases.emplace_back("trailing bytes", trailing);

  for (const auto& [label, package] : cases) {
    SCOPED_TRACE(label);
    EXPECT_EQ(Streamed(package), InMemory(package));
  }
  // Equal texts alone would also pass if both readers refused the sound package with the same
  // message.
  EXPECT_EQ(InMemory(sound).find("Error"), std::string::npos);
}

TEST(PackageStream, ADamagedStreamIsADecompressionError) {
  Bytes resource = PackResource(SamplePackage(Bytes(100000, 7)), 1);
  // The package still inflates to the right bytes, so the damage shows only if the reader goes on
  // to the end of the stream, where the checksum is compared.
  resource[resource.size() - 1] ^= 1;  // the checksum
  ResourceInflater in(resource);
  CollectingSink sink;
  EXPECT_THROW(ReadPackageStream(in, kGbk, sink), DecompressionError);
}

}  // namespace
}  // namespace common
