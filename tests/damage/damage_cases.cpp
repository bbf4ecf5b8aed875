/*
 * Builds a small sound product and, from its stored resources, a list of damaged copies, each with
 * one fault and a name that describes it. The package is cut at its field boundaries after
 * unpacking and then packed again; the configuration record is cut and altered field by field; the
 * other stored bytes are cut and have single bits flipped. Nothing depends on chance or time, so
 * the same input gives the same cases in the same order.
 */
#include "tests/damage/damage_cases.h"

#include <algorithm>
#include <set>

#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/package_reader.h"

namespace damage {
namespace {

// Returns a view, not a copy: the string must outlive it, which the static strings of FileData and
// IconFile do.
common::ByteView Text(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bytes that look like a file of some size, the same on every run.
const std::string& FileData(std::size_t size, std::uint8_t seed) {
  // A std::map never moves its elements, so references handed out earlier stay valid as new sizes
  // and seeds are added.
  static std::map<std::pair<std::size_t, std::uint8_t>, std::string> made;
  std::string& data = made[{size, seed}];
  // A new entry starts empty, so the bytes are generated on the first request only; size 0 needs
  // none.
  if (data.size() != size) {
    data.resize(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : data) {
      state = state * 1103515245u + 12345u;
      // Takes the top byte because the low bits of such a generator repeat after very few steps.
      byte = static_cast<char>(state >> 24);
    }
  }
  return data;
}

// A complete 16x16 icon file: header, one directory entry, and a small image.
const std::string& IconFile() {
  static const std::string icon = [] {
    // The explicit length 14 is needed: without it the string would end at the first zero byte.
    std::string bytes("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
    const std::uint32_t imageSize = 40;
    // The image starts behind the 14 bytes above and the two 4-byte numbers appended below: 14 + 8
    // = 22.
    const std::uint32_t offset = 22;
    for (std::uint32_t value : {imageSize, offset})
      for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    bytes += FileData(imageSize, 9);
    return bytes;
  }();
  return icon;
}

// Digits are put in front, lowest first, so 26 gives 0x1a. The do loop runs once even for 0, which
// gives 0x0.
std::string Hex(std::size_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 16]);
    value /= 16;
  } while (value != 0);
  return "0x" + text;
}

// Evenly spread positions in [0, size), `count` of them at most, always with the first bytes
// (the stated length and the stream's header) and the last ones (its checksum).
std::vector<std::size_t> Spread(std::size_t size, std::size_t count) {
  // The set drops positions reached twice and returns them in ascending order; a resource of 5
  // bytes yields 0 to 4 once each.
  std::set<std::size_t> positions;
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 8); ++i) {
    positions.insert(i);
    positions.insert(size - 1 - i);
  }
  for (std::size_t i = 0; positions.size() < std::min(size, count) && i < count; ++i)
    positions.insert(i * size / count);
  return {positions.begin(), positions.end()};
}

// Whether flipping `bit` of byte `position` of a stored resource lowers its stated length.
bool ShrinksLength(const common::Bytes& stored, std::size_t position, int bit) {
  // The length is in the first four bytes, lowest first. For 300 (2C 01 00 00), clearing bit 0 of
  // byte 1 leaves 44, while setting bit 1 there raises it to 812.
  return position < 4 && ((stored[position] >> bit) & 1) != 0 &&
         (position < 3 || bit < 7);  // the top bit makes the length negative: refused
}

}  // namespace

common::PackageContents MatrixProduct() {
  common::PackageContents product;
  product.LaunchPath = "\\bin\\app.exe";
  product.ProductTitle = "Kestro Matrix";
  product.Files = {
      {"\\bin\\app.exe", Text(FileData(3000, 1))},
      {"\\bin\\helper.dll", Text(FileData(700, 2))},
      {"\\\xCE\xC4\xB5\xB5\\\xCB\xB5\xC3\xF7.txt", Text(FileData(120, 3))},  // GBK 文档\说明
      {"\\empty.txt", {}},
      {"\\data\\deep\\table.bin", Text(FileData(1500, 4))},
  };
  product.Shortcuts = {
      {.Kind = common::kShellLink,
       .Target = "\\bin\\app.exe",
       .LinkName = "Kestro",
       .Icon = Text(IconFile())},
      {.Kind = common::kInternetShortcut,
       .Target = "https://kestro.invalid/",
       .LinkName = "Kestro Home",
       .Icon = {}},
  };
  // Both paths also appear in Files, but in a different order there.
  product.Components = {"\\data\\deep\\table.bin", "\\bin\\helper.dll"};
  return product;
}

common::Bytes MatrixUninstaller() {
  const std::string& bytes = FileData(24000, 5);
  return common::Bytes(bytes.begin(), bytes.end());
}

// Walks a sound package with the real reader, so the reads must follow the package's own order.
// The result is ascending and each length is below the package size.
std::vector<std::size_t> PackageBoundaries(common::ByteView package,
                                           const common::LeadByteSet& leadBytes) {
  std::set<std::size_t> cuts;
  common::PackageReader reader(package, leadBytes);
  const auto mark = [&] { cuts.insert(reader.position()); };
  // Must be called before the read that moves the reader past the field.
  const auto field = [&](std::size_t size) {  // the middle of the field that starts here
    cuts.insert(reader.position() + size / 2);
  };
  const common::PackageHeader header = reader.ReadHeader();
  mark();
  field(common::kNameFieldSize);
  reader.ReadLaunchPath();
  mark();
  field(common::kNameFieldSize);
  reader.ReadProductTitle();
  mark();
  // Kept because reading the table moves the reader to its end; the entry positions are worked out
  // from here.
  const std::size_t table = reader.position();
  const auto files = reader.ReadFileTable(header.FileCount);
  for (std::size_t i = 0; i < files.size(); ++i) {
    cuts.insert(table + i * common::kFileEntrySize + 4);  // behind the size, inside the name
    cuts.insert(table + (i + 1) * common::kFileEntrySize);
  }
  for (const auto& file : files) {
    // A file of 3000 bytes is cut 1500 bytes in; for an empty file the middle and the end coincide
    // and the set keeps one.
    field(static_cast<std::size_t>(file.Size));
    reader.ReadFileData(file);
    mark();
  }
  const std::int32_t shortcuts = reader.ReadShortcutCount();
  mark();
  for (std::int32_t number = 1; number <= shortcuts; ++number) {
    // The offsets below count from the record's start, which the reader has left once ReadShortcut
    // returns.
    const std::size_t start = reader.position();
    for (std::size_t offset : {std::size_t{4}, 4 + common::kNameFieldSize / 2,
                               4 + common::kNameFieldSize, 4 + 2 * common::kNameFieldSize})
      cuts.insert(start + offset);
    const common::ShortcutRecord record = reader.ReadShortcut(number);
    cuts.insert(start + common::kShortcutRecordSize);
    cuts.insert(start + common::kShortcutRecordSize + record.Icon.size() / 2);
    mark();
  }
  const std::int32_t components = reader.ReadComponentCount();
  mark();
  for (std::int32_t number = 1; number <= components; ++number) {
    field(common::kComponentSize);
    reader.ReadComponentPath(number);
    mark();
  }
  // A cut is shorter than the package, and a cut just before each boundary counts too.
  std::set<std::size_t> all;
  for (std::size_t cut : cuts) {
    // A boundary at 260 gives the lengths 260 and 259. One at the package's very end is dropped,
    // but the length one byte shorter stays.
    for (std::size_t length : {cut, cut - 1}) {
      if (length > 0 && length < package.size())
        all.insert(length);
    }
  }
  // The loop refuses 0, so the empty package is added here.
  all.insert(0);
  return {all.begin(), all.end()};
}

common::Compression MatrixCompression(common::Codec codec) {
  return codec == common::Codec::Xz ? common::Compression::Xz()
                                    : common::Compression::Zlib(common::kDefaultCompressionLevel);
}

std::vector<Case> MakeCases(const std::map<std::uint16_t, common::Bytes>& stored,
                            const common::LeadByteSet& leadBytes, std::size_t flipsPerResource) {
  std::vector<Case> cases;
  if (const auto found = stored.find(common::kPackageResource); found != stored.end()) {
    // Cutting the unpacked bytes and packing them again keeps the compressed stream whole, so the
    // damage reaches the package reader instead of stopping at decompression.
    const common::Bytes package = common::UnpackResource(found->second);
    // Compressed again as the sound package is: the reader meets the same codec.
    const common::Compression again = common::ResourceCodec(found->second) == common::Codec::Xz
                                          ? common::Compression::Xz()
                                          : common::Compression::Zlib(1);
    for (std::size_t length : PackageBoundaries(package, leadBytes)) {
      cases.push_back({"package cut to " + std::to_string(length) + " of " +
                           std::to_string(package.size()) + " bytes",
                       common::kPackageResource, Kind::PackageCut,
                       common::PackResource(common::ByteView(package).first(length), again)});
    }
  }
  // The package resource takes part here too, this time with its stored, compressed bytes damaged.
  for (const auto& [id, bytes] : stored) {
    const std::string name = common::PayloadResourceName(id);
    if (id == common::kConfigResource) {
      // Stored plain: cut at each field, and each number made negative or out of range.
      static constexpr std::size_t kFieldEnds[] = {0, 4, 8, 12, 16, 36, 296, 555};
      // The record must hold at least 555 bytes, or the end iterator would lie beyond it.
      for (std::size_t length : kFieldEnds) {
        cases.push_back(
            {name + " cut to " + std::to_string(length) + " bytes", id, Kind::StoredCut,
             common::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))});
      }
      for (std::size_t field = 0; field < 36; field += 4) {
        common::Bytes damaged = bytes;
        // Flips the sign bit, held in the highest of the four bytes. This is not arithmetic
        // negation: 1 becomes -2147483647.
        damaged[field + 3] ^= 0x80;
        cases.push_back({name + " number at " + std::to_string(field) + " negated", id,
                         Kind::StoredFlip, damaged});
      }
      continue;
    }
    // Positions serve as lengths here, so 0 gives an empty resource and the last one lacks a
    // single byte.
    for (std::size_t length : Spread(bytes.size(), flipsPerResource / 8)) {
      cases.push_back(
          {name + " cut to " + std::to_string(length) + " of " + std::to_string(bytes.size()) +
               " stored bytes",
           id, Kind::StoredCut,
           common::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    std::size_t n = 0;
    for (std::size_t position : Spread(bytes.size(), flipsPerResource)) {
      // The bit moves on with each position and starts at 0 for each resource: byte 0 loses or
      // gains bit 0, byte 1 bit 1, and so on.
      const int bit = static_cast<int>(n++ % 8);
      common::Bytes damaged = bytes;
      damaged[position] ^= static_cast<std::uint8_t>(1u << bit);
      cases.push_back(
          {name + " bit " + std::to_string(bit) + " of stored byte " + Hex(position) + " flipped",
           id, ShrinksLength(bytes, position, bit) ? Kind::LengthShrunk : Kind::StoredFlip,
           damaged});
    }
  }
  return cases;
}

}  // namespace damage
