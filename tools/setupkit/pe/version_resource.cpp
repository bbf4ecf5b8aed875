/*
 * Converts a version record between its bytes, a tree of nested blocks, and a VersionInfo. When
 * writing, BlockWriter's Begin leaves a block's length open and End fills it in, so inner blocks
 * are closed before outer ones. When reading, VersionReader checks each block against the end of
 * what encloses it before using its name, value or children. Both sides align to offsets from the
 * start of the record.
 */
#include "tools/setupkit/pe/version_resource.h"

#include <algorithm>

#include "common/bytes/utf8.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
// Signature, structure version, two words for each of the two versions and seven single values: 13
// words, 52 bytes.
constexpr std::size_t kFixedSize = 13 * 4;
constexpr std::uint16_t kBinaryBlock = 0;
constexpr std::uint16_t kTextBlock = 1;

constexpr std::size_t Align4(std::size_t offset) noexcept {
  return (offset + 3) & ~std::size_t{3};
}

std::u16string Utf16(const std::string& text, const std::string& what) {
  auto converted = common::Utf8ToUtf16(text);
  if (!converted)
    throw InputError("the version record's " + what + " is no UTF-8");
  return *converted;
}

// Blocks are written one after the other, each starting on a 4-byte boundary; a block's length
// counts its header, name, value and children, but not the padding after its end.
class BlockWriter {
 public:
  std::size_t Begin(std::u16string_view key, std::size_t valueLength, std::uint16_t type) {
    Pad();
    // Taken after the padding, which so counts toward the enclosing block but not toward this one
    // or the sibling before it. An index stays valid when out_ reallocates.
    const std::size_t start = out_.size();
    out_.resize(start + 6);
    // UTF-16 units for text, bytes for binary data. A length beyond 16 bits is cut here, but a
    // value that long also pushes the block over 65535 bytes, and End throws.
    StoreU16(&out_[start + 2], static_cast<std::uint16_t>(valueLength));
    StoreU16(&out_[start + 4], type);
    Units(key);
    // This padding does count in the block's length: the header and "Translation" with its zero
    // take 6 + 24 = 30 bytes, so the value starts at 32.
    Pad();
    return start;
  }

  // Measures up to the current end of the output, so it must run after the last child's End and
  // before a sibling's Begin adds padding.
  void End(std::size_t start) {
    const std::size_t length = out_.size() - start;
    if (length > 0xFFFF) {
      throw InputError("the version record is too large: a block of " + std::to_string(length) +
                       " bytes, more than 65535");
    }
    StoreU16(&out_[start], static_cast<std::uint16_t>(length));
  }

  // UTF-16 units and their terminating zero.
  void Units(std::u16string_view text) {
    for (const char16_t unit : text)
      U16(unit);
    U16(0);
  }

  void U16(std::uint16_t value) {
    out_.push_back(static_cast<std::uint8_t>(value));
    out_.push_back(static_cast<std::uint8_t>(value >> 8));
  }

  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }

  common::Bytes Take() { return std::move(out_); }

 private:
  void Pad() {
    while (out_.size() % 4 != 0)
      out_.push_back(0);
  }

  common::Bytes out_;
};

// Offsets count from the start of the record, with ValueOffset <= ChildrenOffset <= End.
// ValueBytes is in bytes for text blocks too.
struct Block {
  std::size_t Offset = 0;
  std::size_t End = 0;
  std::u16string Key;
  std::uint16_t Type = 0;
  std::size_t ValueOffset = 0;
  std::size_t ValueBytes = 0;
  std::size_t ChildrenOffset = 0;
};

class VersionReader {
 public:
  VersionReader(common::ByteView bytes, const std::string& what) : bytes_(bytes), what_(what) {}

  VersionInfo Read() {
    const Block root = ReadBlock(0, bytes_.size(), "root block");
    if (root.Key != u"VS_VERSION_INFO")
      Fail(0, "root block", "is named \"" + Text(root.Key, 0, "name") + "\", not VS_VERSION_INFO");
    // Covers the loads below, which reach up to byte 48 + 4 = 52; a longer value is accepted.
    if (root.ValueBytes < kFixedSize) {
      Fail(root.ValueOffset, "fixed part",
           "is " + std::to_string(root.ValueBytes) + " bytes, not " + std::to_string(kFixedSize));
    }
    const std::uint8_t* fixed = &bytes_[root.ValueOffset];
    if (LoadU32(fixed) != kFixedSignature)
      Fail(root.ValueOffset, "fixed part", "lacks its signature 0xFEEF04BD");
    VersionInfo info;
    // The structure version at offset 4 is passed over. The offsets must match the order in which
    // WriteVersionResource writes the fields.
    info.FileVersion = Version(fixed + 8);
    info.ProductVersion = Version(fixed + 16);
    info.FileFlagsMask = LoadU32(fixed + 24);
    info.FileFlags = LoadU32(fixed + 28);
    info.FileOs = LoadU32(fixed + 32);
    info.FileType = LoadU32(fixed + 36);
    info.FileSubtype = LoadU32(fixed + 40);
    info.FileDateMs = LoadU32(fixed + 44);
    info.FileDateLs = LoadU32(fixed + 48);

    for (const Block& child : Children(root, "block")) {
      if (child.Key == u"StringFileInfo") {
        for (const Block& table : Children(child, "string table")) {
          VersionStringTable strings;
          strings.Key = Text(table.Key, table.Offset, "string table's name");
          for (const Block& entry : Children(table, "string of table " + strings.Key)) {
            const std::string name = Text(entry.Key, entry.Offset, "string's name");
            strings.Strings.emplace_back(name, TextValue(entry, "string \"" + name + "\""));
          }
          info.StringTables.push_back(std::move(strings));
        }
      } else if (child.Key == u"VarFileInfo") {
        for (const Block& var : Children(child, "translation block")) {
          if (var.Key != u"Translation")
            continue;
          // Keeps the 4-byte loads below inside the value: 8 bytes give two entries, 6 are
          // refused.
          if (var.ValueBytes % 4 != 0) {
            Fail(var.ValueOffset, "translation list",
                 "is " + std::to_string(var.ValueBytes) + " bytes, no whole number of entries");
          }
          for (std::size_t at = 0; at < var.ValueBytes; at += 4)
            info.Translations.push_back(LoadU32(&bytes_[var.ValueOffset + at]));
        }
      }
    }
    return info;
  }

 private:
  [[noreturn]] void Fail(std::size_t offset, const std::string& part,
                         const std::string& problem) const {
    throw InputError(what_ + ": the version record's " + part + " at offset " +
                     std::to_string(offset) + " " + problem);
  }

  // Each word carries two numbers, the more significant in its high half: 0x00010002 and
  // 0x00030004 give 1.2.3.4.
  static FixedVersion Version(const std::uint8_t* at) {
    const std::uint32_t high = LoadU32(at);
    const std::uint32_t low = LoadU32(at + 4);
    return {static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
  }

  // The block at `at`, which must end by `limit`.
  Block ReadBlock(std::size_t at, std::size_t limit, const std::string& label) const {
    if (limit - at < 6)
      Fail(at, label,
           "is cut short: its header needs 6 bytes, " + std::to_string(limit - at) + " are left");
    Block block;
    block.Offset = at;
    const std::size_t length = LoadU16(&bytes_[at]);
    const std::size_t valueLength = LoadU16(&bytes_[at + 2]);
    block.Type = LoadU16(&bytes_[at + 4]);
    // The minimum of 6 also makes Children move forward: a length of 0 would keep it at the same
    // block for ever.
    if (length < 6 || length > limit - at) {
      Fail(at, label,
           "has the length " + std::to_string(length) + ", but " + std::to_string(limit - at) +
               " bytes are left for it");
    }
    block.End = at + length;
    std::size_t position = at + 6;
    for (;;) {
      if (block.End - position < 2)
        Fail(at, label, "has a name without its terminating zero");
      const std::uint16_t unit = LoadU16(&bytes_[position]);
      position += 2;
      if (unit == 0)
        break;
      block.Key.push_back(static_cast<char16_t>(unit));
    }
    // A block may end right after its name, unpadded: one from 0 to 30 would align to 32, past its
    // end. The cap keeps the subtraction for the room from wrapping around.
    block.ValueOffset = std::min(Align4(position), block.End);
    // A text value's length counts UTF-16 units; some writers count bytes instead, which the
    // block's own length bounds.
    const std::size_t room = block.End - block.ValueOffset;
    // Four units mean 8 bytes. If a writer stored 8 for them, the doubled 16 is cut to the room
    // left, and TextValue stops at the zero. A binary length must fit as it stands.
    block.ValueBytes = block.Type == kTextBlock ? std::min(valueLength * 2, room) : valueLength;
    if (block.ValueBytes > room) {
      Fail(at, label,
           "has a value of " + std::to_string(block.ValueBytes) + " bytes, but its block holds " +
               std::to_string(room));
    }
    block.ChildrenOffset = std::min(Align4(block.ValueOffset + block.ValueBytes), block.End);
    return block;
  }

  // Reads one level; Read passes a child back in to go deeper. The last child's end may round up
  // past the parent's end, which just ends the loop.
  std::vector<Block> Children(const Block& parent, const std::string& label) const {
    std::vector<Block> children;
    for (std::size_t at = parent.ChildrenOffset; at < parent.End;) {
      children.push_back(ReadBlock(at, parent.End, label));
      at = Align4(children.back().End);
    }
    return children;
  }

  std::string Text(std::u16string_view units, std::size_t offset, const std::string& part) const {
    auto text = common::Utf16ToUtf8(units);
    if (!text)
      Fail(offset, part, "is no UTF-16 text");
    return *text;
  }

  // A string's value up to its terminating zero.
  std::string TextValue(const Block& block, const std::string& part) const {
    std::u16string units;
    // An odd last byte is left out, and a value without a terminating zero is taken to its full
    // length.
    for (std::size_t at = 0; at + 1 < block.ValueBytes; at += 2) {
      const std::uint16_t unit = LoadU16(&bytes_[block.ValueOffset + at]);
      if (unit == 0)
        break;
      units.push_back(static_cast<char16_t>(unit));
    }
    return Text(units, block.ValueOffset, part);
  }

  common::ByteView bytes_;
  // A reference, so the string must outlive the reader; ReadVersionResource creates and uses the
  // reader within one expression.
  const std::string& what_;
};

}  // namespace

// Names compare exactly, case included, and the first match wins. An empty value comes back as an
// empty string, not as nothing.
std::optional<std::string> VersionInfo::String(std::string_view name) const {
  if (StringTables.empty())
    return std::nullopt;
  for (const auto& [key, value] : StringTables.front().Strings) {
    if (key == name)
      return value;
  }
  return std::nullopt;
}

// "2.1.0-beta" gives 2, 1 and 0, then the dash stops the scan and the last part stays 0. A fifth
// number is not looked at: "1.2.3.4.99999" gives 1.2.3.4.
std::optional<FixedVersion> FixedVersionOf(std::string_view text) {
  FixedVersion version{};
  std::size_t at = 0;
  for (std::size_t part = 0; part < version.size(); ++part) {
    if (at == text.size() || text[at] < '0' || text[at] > '9')
      break;
    std::uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
      // Checked after each digit, so the value cannot pass 655359 and overflow, however many
      // digits follow.
      if (value > 0xFFFF)
        return std::nullopt;
    }
    version[part] = static_cast<std::uint16_t>(value);
    if (at + 1 >= text.size() || text[at] != '.')
      break;
    ++at;
  }
  return version;
}

VersionInfo ReadVersionResource(common::ByteView bytes, const std::string& what) {
  return VersionReader(bytes, what).Read();
}

// The root block stays open until the end so that its length covers everything, which limits the
// whole record to 65535 bytes.
common::Bytes WriteVersionResource(const VersionInfo& info) {
  BlockWriter out;
  const std::size_t root = out.Begin(u"VS_VERSION_INFO", kFixedSize, kBinaryBlock);
  out.U32(kFixedSignature);
  out.U32(kFixedStructVersion);
  for (const FixedVersion& version : {info.FileVersion, info.ProductVersion}) {
    out.U32(static_cast<std::uint32_t>(version[0]) << 16 | version[1]);
    out.U32(static_cast<std::uint32_t>(version[2]) << 16 | version[3]);
  }
  for (const std::uint32_t value : {info.FileFlagsMask, info.FileFlags, info.FileOs, info.FileType,
                                    info.FileSubtype, info.FileDateMs, info.FileDateLs})
    out.U32(value);

  // An empty list writes no block and reads back as empty; a table without strings is still
  // written.
  if (!info.StringTables.empty()) {
    const std::size_t fileInfo = out.Begin(u"StringFileInfo", 0, kTextBlock);
    for (const VersionStringTable& table : info.StringTables) {
      const std::size_t start =
          out.Begin(Utf16(table.Key, "string table \"" + table.Key + "\""), 0, kTextBlock);
      for (const auto& [name, value] : table.Strings) {
        const std::u16string units = Utf16(value, "string \"" + name + "\"");
        // Counts the terminating zero that Units adds, so an empty value has the length 1.
        const std::size_t entry =
            out.Begin(Utf16(name, "string name \"" + name + "\""), units.size() + 1, kTextBlock);
        out.Units(units);
        out.End(entry);
      }
      out.End(start);
    }
    out.End(fileInfo);
  }
  if (!info.Translations.empty()) {
    const std::size_t varInfo = out.Begin(u"VarFileInfo", 0, kTextBlock);
    const std::size_t var = out.Begin(u"Translation", info.Translations.size() * 4, kBinaryBlock);
    for (const std::uint32_t translation : info.Translations)
      out.U32(translation);
    out.End(var);
    out.End(varInfo);
  }
  out.End(root);
  return out.Take();
}

}  // namespace setupkit
