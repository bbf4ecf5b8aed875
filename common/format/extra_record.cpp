/*
 * Converts an ExtraRecord to and from its stored bytes, and computes and compares the CRC-32
 * entries that one of its sections carries. ReadExtraRecord walks the section headers and hands
 * each known body, with its offset, to a Read function that must use the body up exactly;
 * WriteExtraRecord gathers bodies from the matching Body functions and then puts headers before
 * them. The Problem functions hold the rules for texts and serve both directions, so a limit
 * changed there changes for reading and writing alike. Malformed bytes raise ReadError with an
 * offset; a record that breaks the rules when written raises FormatError.
 */
#include "common/format/extra_record.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "common/bytes/errors.h"
#include "common/bytes/utf8.h"

namespace common {
namespace {

// Little-endian reads bounded by the end of a part of the record that starts at `base`; offsets,
// in errors and from position(), count from the record's start.
class RecordReader {
 public:
  explicit RecordReader(ByteView bytes, std::size_t base = 0) : bytes_(bytes), base_(base) {}

  std::size_t position() const noexcept { return base_ + read_; }
  // Cannot wrap below zero: both read methods call Require before they move `read_`, so it stays
  // at or below the size.
  std::size_t remaining() const noexcept { return bytes_.size() - read_; }

  // `size` must be at most 4, as a fifth byte would be shifted by the full width of `value`. The
  // bytes 22 4E (hex) read with size 2 give 0x4E22, which is 20002.
  std::uint32_t ReadUint(std::size_t size, std::string_view what) {
    // Checked before anything is consumed, so the error names the field's first byte even when
    // some of its bytes are there.
    Require(size, what);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<std::uint32_t>(bytes_[read_ + i]) << (8 * i);
    read_ += size;
    return value;
  }

  // A count of 0 succeeds even at the very end and gives an empty part; that is how an empty
  // string is read.
  ByteView ReadBytes(std::size_t count, std::string_view what) {
    Require(count, what);
    const ByteView part = bytes_.subspan(read_, count);
    read_ += count;
    return part;
  }

 private:
  void Require(std::size_t count, std::string_view what) const {
    // Compares with what is left rather than adding `count` to the position, a sum that a huge
    // count could wrap.
    if (count > remaining()) {
      throw ReadError("read error: " + std::string(what) + " at offset " +
                      std::to_string(position()) + " needs " + std::to_string(count) +
                      " bytes, but only " + std::to_string(remaining()) + " are left");
    }
  }

  ByteView bytes_;
  std::size_t base_;
  std::size_t read_ = 0;
};

std::string LeftOver(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes") + " left over";
}

// `Member` points to one string of AppRegistration, which lets a single loop read, check or write
// the strings in turn.
struct RegistrationField {
  const char* Name;
  std::string AppRegistration::*Member;
  bool Required;
};

// The order here is the stored order: no names are written, so ReadRegistration and
// RegistrationBody agree only by walking this table. Moving a row changes the format.
constexpr std::array<RegistrationField, 6> kRegistrationFields{{
    {"Id", &AppRegistration::Id, true},
    {"Name", &AppRegistration::Name, true},
    {"Version", &AppRegistration::Version, true},
    {"Publisher", &AppRegistration::Publisher, true},
    {"Url", &AppRegistration::Url, false},
    {"Contact", &AppRegistration::Contact, false},
}};

// Why `value` cannot be the registration's `field`, or nothing when it can.
std::optional<std::string> RegistrationFieldProblem(const RegistrationField& field,
                                                    std::string_view value) {
  if (field.Required && value.empty())
    return "is empty";
  // This limit also keeps the size within the two length bytes that RegistrationBody writes.
  if (value.size() > kMaxRegistrationText)
    return "is longer than " + std::to_string(kMaxRegistrationText) + " bytes";
  if (!IsUtf8(value))
    return "is no UTF-8";
  if (value.find('\0') != std::string_view::npos)
    return "holds a zero byte";
  // Only the Id has a character rule, and comparing the member pointer picks it out. An Id of 300
  // letters passes the 1024-byte limit above and is refused here.
  if (field.Member == &AppRegistration::Id && !IsValidRegistrationId(value))
    return "may only hold ASCII letters, digits, '.', '-' and '_' (at most 255)";
  return std::nullopt;
}

AppRegistration ReadRegistration(ByteView body, std::size_t bodyOffset) {
  RecordReader reader(body, bodyOffset);
  AppRegistration registration;
  for (const RegistrationField& field : kRegistrationFields) {
    const std::string what = std::string("the registration's ") + field.Name;
    // Taken before the length is read, so an error about the text points at its length field, two
    // bytes before the text itself.
    const std::size_t at = reader.position();
    const std::size_t length = reader.ReadUint(2, what + " length");
    const ByteView text = reader.ReadBytes(length, what);
    std::string value(reinterpret_cast<const char*>(text.data()), text.size());
    if (const auto problem = RegistrationFieldProblem(field, value))
      throw ReadError("read error: " + what + " at offset " + std::to_string(at) + " " + *problem);
    registration.*field.Member = std::move(value);
  }
  // The body must end with the last string of the table; extra bytes mean that some length is
  // wrong or the layout is a different one.
  if (reader.remaining() != 0) {
    throw ReadError("read error: the registration section ends at offset " +
                    std::to_string(reader.position()) + " with " + LeftOver(reader.remaining()));
  }
  return registration;
}

constexpr std::size_t kCodePageBodySize = 6;

CodePageRecord ReadCodePage(ByteView body, std::size_t bodyOffset) {
  // With the exact size settled first, the 2-byte and 4-byte reads below cannot run short and need
  // no check for bytes left over.
  if (body.size() != kCodePageBodySize) {
    throw ReadError("read error: the code page section at offset " + std::to_string(bodyOffset) +
                    " is " + std::to_string(body.size()) + " bytes, not " +
                    std::to_string(kCodePageBodySize));
  }
  RecordReader reader(body, bodyOffset);
  CodePageRecord out;
  out.CodePage = static_cast<std::uint16_t>(reader.ReadUint(2, "the code page"));
  out.ExcludedFiles = reader.ReadUint(4, "the count of excluded files");
  // The code page is the body's first field, so the body's offset is its offset too.
  if (out.CodePage == 0) {
    throw ReadError("read error: the code page at offset " + std::to_string(bodyOffset) +
                    " is 0, which names no code page");
  }
  return out;
}

// Writes the lowest byte first, the mirror of ReadUint: 1024 with size 2 becomes 00 04 (hex). Bits
// above `size` bytes are dropped without an error, so callers have to bound the value beforehand.
void AppendUint(Bytes& bytes, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Bits of the stored flags byte. A further bit also has to join the mask in ReadBranding, which
// refuses the bits it does not list.
constexpr std::uint32_t kMakerFolderGiven = 1;
constexpr std::uint32_t kWindowTitleGiven = 2;
constexpr std::uint32_t kLicenceGiven = 4;

// Why `value` cannot be the branding's `field`, or nothing when it can.
std::optional<std::string> BrandingTextProblem(std::string_view field, std::string_view value) {
  // Unlike registration strings, these are not checked as UTF-8, since they are bytes in the
  // installer's code page.
  if (value.size() > kMaxBrandingText)
    return "is longer than " + std::to_string(kMaxBrandingText) + " bytes";
  if (value.find('\0') != std::string_view::npos)
    return "holds a zero byte";
  // The field is recognised by its exact wording, so both callers must pass "window title" as
  // spelled here. An empty maker folder is accepted, as it has a meaning of its own: append no
  // folder.
  if (field == "window title" && value.empty())
    return "is empty";
  return std::nullopt;
}

Branding ReadBranding(ByteView body, std::size_t bodyOffset) {
  RecordReader reader(body, bodyOffset);
  const std::size_t givenAt = reader.position();
  const std::uint32_t given = reader.ReadUint(1, "the branding's flags");
  // An unknown bit is an error rather than skipped, because it could announce a part whose place
  // and length cannot be told. Flags of 9 leave 9 & ~7 = 8 and are refused.
  if ((given & ~(kMakerFolderGiven | kWindowTitleGiven | kLicenceGiven)) != 0) {
    throw ReadError("read error: the branding's flags at offset " + std::to_string(givenAt) +
                    " are " + std::to_string(given) + ", with a bit no reader knows");
  }
  const std::size_t tickedAt = reader.position();
  const std::uint32_t ticked = reader.ReadUint(1, "the branding's licence flag");
  // This byte is stored even when no licence choice is given, and must then be 0. Flags of 1
  // followed by a licence flag of 1 are therefore refused.
  if (ticked > 1 || ((given & kLicenceGiven) == 0 && ticked != 0)) {
    throw ReadError("read error: the branding's licence flag at offset " +
                    std::to_string(tickedAt) + " is " + std::to_string(ticked));
  }
  Branding branding;
  // Left unset when the bit is clear, which keeps "no choice given" apart from "starts unticked".
  if ((given & kLicenceGiven) != 0)
    branding.LicenceTicked = ticked == 1;
  // Works on the shared reader, so each call continues where the last one ended and the calls
  // below must follow the stored order.
  const auto readText = [&reader](std::string_view field) {
    const std::string what = "the branding's " + std::string(field);
    const std::size_t at = reader.position();
    const std::size_t length = reader.ReadUint(2, what + " length");
    const ByteView text = reader.ReadBytes(length, what);
    std::string value(reinterpret_cast<const char*>(text.data()), text.size());
    if (const auto problem = BrandingTextProblem(field, value))
      throw ReadError("read error: " + what + " at offset " + std::to_string(at) + " " + *problem);
    return value;
  };
  if ((given & kMakerFolderGiven) != 0)
    branding.MakerFolder = readText("maker folder");
  if ((given & kWindowTitleGiven) != 0)
    branding.WindowTitle = readText("window title");
  if (reader.remaining() != 0) {
    throw ReadError("read error: the branding section ends at offset " +
                    std::to_string(reader.position()) + " with " + LeftOver(reader.remaining()));
  }
  return branding;
}

Bytes BrandingBody(const Branding& branding) {
  std::uint32_t given = 0;
  given |= branding.MakerFolder ? kMakerFolderGiven : 0;
  given |= branding.WindowTitle ? kWindowTitleGiven : 0;
  // Tests whether the option is present, not whether it is true. With a title and a LicenceTicked
  // of false the flags are 2 | 4 = 6, and the next byte is 0.
  given |= branding.LicenceTicked ? kLicenceGiven : 0;
  Bytes body;
  AppendUint(body, given, 1);
  // An absent choice is written as 0, the one value ReadBranding accepts while the licence bit is
  // clear.
  AppendUint(body, branding.LicenceTicked.value_or(false) ? 1 : 0, 1);
  const auto appendText = [&body](std::string_view field, const std::string& value) {
    if (const auto problem = BrandingTextProblem(field, value))
      throw FormatError("the branding's " + std::string(field) + " " + *problem);
    // The check above has already held the size to 255, so two bytes are enough.
    AppendUint(body, static_cast<std::uint32_t>(value.size()), 2);
    body.insert(body.end(), value.begin(), value.end());
  };
  // Maker folder before window title, as ReadBranding expects; the flags say which parts exist but
  // not where they start.
  if (branding.MakerFolder)
    appendText("maker folder", *branding.MakerFolder);
  if (branding.WindowTitle)
    appendText("window title", *branding.WindowTitle);
  return body;
}

// Why `value` cannot be the text of `key`, or nothing when it can.
std::optional<std::string> TextProblem(const TextKey& key, std::string_view value) {
  if (key.Language > 2)
    return "is of language " + std::to_string(key.Language) + ", which no reader knows";
  // ReadTexts casts a raw byte to TextRole, so the value may match no enumerator. It is checked as
  // a number before the role's limit is looked up.
  const auto role = static_cast<std::uint8_t>(key.Role);
  if (role < 1 || role > kLastTextRole)
    return "is of role " + std::to_string(role) + ", which no reader knows";
  if (value.empty())
    return std::string("is empty");
  // The limit depends on the role: 300 bytes are fine for a label but too long for FolderPrompt,
  // which stops at 255.
  if (value.size() > MaxTextBytes(key.Role))
    return "is longer than " + std::to_string(MaxTextBytes(key.Role)) + " bytes";
  if (value.find('\0') != std::string_view::npos)
    return std::string("holds a zero byte");
  return std::nullopt;
}

std::string TextName(const TextKey& key) {
  return "the text of language " + std::to_string(key.Language) + " and role " +
         std::to_string(static_cast<unsigned>(key.Role));
}

TextOverrides ReadTexts(ByteView body, std::size_t bodyOffset) {
  RecordReader reader(body, bodyOffset);
  const std::uint32_t count = reader.ReadUint(2, "the texts' count");
  TextOverrides texts;
  // The count is only a claim about the body. One that is too high ends in a ReadError when the
  // next entry's bytes are not there, and one that is too low leaves bytes over for the check
  // after the loop.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string what = "text " + std::to_string(i + 1);
    const std::size_t at = reader.position();
    const auto language = static_cast<std::uint8_t>(reader.ReadUint(1, what + "'s language"));
    const auto role = static_cast<TextRole>(reader.ReadUint(1, what + "'s role"));
    const std::size_t length = reader.ReadUint(2, what + "'s length");
    const ByteView bytes = reader.ReadBytes(length, what);
    const TextKey key{language, role};
    std::string value(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto problem = TextProblem(key, value))
      throw ReadError("read error: " + what + " at offset " + std::to_string(at) + " " + *problem);
    // Entries may come in any order, but emplace does not replace an existing key, so a second
    // text for the same language and role is reported instead of silently losing to the first.
    if (!texts.emplace(key, std::move(value)).second) {
      throw ReadError("read error: " + what + " at offset " + std::to_string(at) + " repeats " +
                      TextName(key));
    }
  }
  if (reader.remaining() != 0) {
    throw ReadError("read error: the texts section ends at offset " +
                    std::to_string(reader.position()) + " with " + LeftOver(reader.remaining()));
  }
  return texts;
}

// An empty map still gives a body, the two bytes of a zero count, and reads back as an empty map
// rather than as an absent section.
Bytes TextsBody(const TextOverrides& texts) {
  // Keeps the count within its two bytes. TextProblem accepts at most 3 languages times 14 roles,
  // 42 keys, so a map this large could not pass the loop either.
  if (texts.size() > 0xFFFF)
    throw FormatError("the texts are " + std::to_string(texts.size()) + ", more than 65535");
  Bytes body;
  AppendUint(body, static_cast<std::uint32_t>(texts.size()), 2);
  // The map runs by language and then by role, so equal overrides always give equal bytes.
  for (const auto& [key, value] : texts) {
    if (const auto problem = TextProblem(key, value))
      throw FormatError(TextName(key) + " " + *problem);
    AppendUint(body, key.Language, 1);
    AppendUint(body, static_cast<std::uint32_t>(key.Role), 1);
    AppendUint(body, static_cast<std::uint32_t>(value.size()), 2);
    body.insert(body.end(), value.begin(), value.end());
  }
  return body;
}

// The two fields make 2 + 4 = 6 bytes, the exact size ReadCodePage insists on; a field added here
// needs kCodePageBodySize changed with it.
Bytes CodePageBody(const CodePageRecord& codePage) {
  if (codePage.CodePage == 0)
    throw FormatError("the code page is 0, which names no code page");
  Bytes body;
  AppendUint(body, codePage.CodePage, 2);
  AppendUint(body, codePage.ExcludedFiles, 4);
  return body;
}

Bytes RegistrationBody(const AppRegistration& registration) {
  Bytes body;
  for (const RegistrationField& field : kRegistrationFields) {
    const std::string& value = registration.*field.Member;
    if (const auto problem = RegistrationFieldProblem(field, value))
      throw FormatError(std::string("the registration's ") + field.Name + " " + *problem);
    // An empty Url or Contact still gets its length of 0, because the reader tells the strings
    // apart by position alone.
    AppendUint(body, static_cast<std::uint32_t>(value.size()), 2);
    body.insert(body.end(), value.begin(), value.end());
  }
  return body;
}

bool IsChecksummedResource(std::uint32_t id) {
  return id == kUninstallerResource || id == kLicenceResource || id == kPackageResource;
}

std::vector<ResourceChecksum> ReadChecksums(ByteView body, std::size_t bodyOffset) {
  // A body of 20 bytes holds two entries and one of 25 is refused. Whole entries mean the loop
  // below ends exactly at the end of the body, never inside an entry.
  if (body.empty() || body.size() % kChecksumEntrySize != 0) {
    throw ReadError("read error: the checksums section at offset " + std::to_string(bodyOffset) +
                    " is " + std::to_string(body.size()) + " bytes, not a whole number of " +
                    std::to_string(kChecksumEntrySize) + "-byte entries");
  }
  RecordReader reader(body, bodyOffset);
  std::vector<ResourceChecksum> entries;
  while (reader.remaining() != 0) {
    const std::size_t at = reader.position();
    ResourceChecksum entry;
    const std::uint32_t id = reader.ReadUint(2, "a checksum's resource");
    // Requiring each id to be greater than the last rules out duplicates as well as disorder. The
    // test for an empty list comes first, since back() needs an element.
    if (!IsChecksummedResource(id) || (!entries.empty() && id <= entries.back().Resource)) {
      throw ReadError("read error: the checksum's resource at offset " + std::to_string(at) +
                      " is " + std::to_string(id) +
                      ", not a compressed payload resource after the one before");
    }
    entry.Resource = static_cast<std::uint16_t>(id);
    entry.StoredSize = reader.ReadUint(4, "a checksum's stored size");
    entry.Crc32 = reader.ReadUint(4, "a checksum's CRC-32");
    entries.push_back(entry);
  }
  return entries;
}

Bytes ChecksumsBody(const std::vector<ResourceChecksum>& entries) {
  if (entries.empty())
    throw FormatError("the checksums section lists no resource");
  Bytes body;
  // Stands for "no entry yet": the ids that IsChecksummedResource accepts are all above 0, so the
  // first entry passes the order test.
  std::uint32_t before = 0;
  for (const ResourceChecksum& entry : entries) {
    if (!IsChecksummedResource(entry.Resource) || entry.Resource <= before) {
      throw FormatError("the checksum of resource " + std::to_string(entry.Resource) +
                        " names no compressed payload resource after the one before");
    }
    before = entry.Resource;
    AppendUint(body, entry.Resource, 2);
    AppendUint(body, entry.StoredSize, 4);
    AppendUint(body, entry.Crc32, 4);
  }
  return body;
}

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, ByteView bytes) {
  // zlib counts in uInt: larger spans in pieces.
  uLong value = crc;
  // Empty input skips the loop and returns `crc` unchanged. Calling zlib with a null pointer,
  // which an empty view may hold, would return its start value and lose the running CRC.
  for (std::size_t done = 0; done < bytes.size();) {
    // At most 1 GiB at a time, which fits zlib's length type; 2.5 GiB go through as pieces of 1, 1
    // and 0.5 GiB, each continuing from the CRC before it.
    const std::size_t piece = std::min<std::size_t>(bytes.size() - done, 1u << 30);
    value = crc32(value, bytes.data() + done, static_cast<uInt>(piece));
    done += piece;
  }
  return static_cast<std::uint32_t>(value);
}

ResourceChecksum ChecksumOf(std::uint16_t id, ByteView stored) {
  // Tested before the CRC is computed, so that the cast of the size below cannot cut it short;
  // 4294967295 bytes is the largest size accepted.
  if (stored.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw FormatError("resource " + std::to_string(id) + " of " + std::to_string(stored.size()) +
                      " bytes is too large for its checksum entry");
  }
  const std::uint32_t crc = Crc32Update(0, stored);
  return {.Resource = id, .StoredSize = static_cast<std::uint32_t>(stored.size()), .Crc32 = crc};
}

std::optional<std::string> ChecksumMismatch(const ResourceChecksum& expected,
                                            const ByteView* stored) {
  const std::string name = "the " + PayloadResourceName(expected.Resource) + " (resource " +
                           std::to_string(expected.Resource) + ")";
  if (stored == nullptr)
    return name + " is missing; the installer's checksums list it";
  // The size is compared first because it costs nothing, while the CRC reads every byte. Equal
  // sizes also mean that the size fits an entry, so ChecksumOf below cannot raise its FormatError.
  if (stored->size() != expected.StoredSize) {
    return name + " is " + std::to_string(stored->size()) + " bytes; it was built with " +
           std::to_string(expected.StoredSize);
  }
  const ResourceChecksum actual = ChecksumOf(expected.Resource, *stored);
  if (actual.Crc32 != expected.Crc32) {
    return name + " has the CRC-32 " + Crc32Text(actual.Crc32) + "; it was built with " +
           Crc32Text(expected.Crc32);
  }
  return std::nullopt;
}

std::string Crc32Text(std::uint32_t crc) {
  static const char digits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Fills from the right, four bits per digit, and always makes all eight, so leading zeros stay:
  // 0x1A2B gives "00001a2b".
  for (int i = 7; i >= 0; --i, crc >>= 4)
    text[static_cast<std::size_t>(i)] = digits[crc & 15];
  return text;
}

bool IsValidRegistrationId(std::string_view id) {
  // "." and ".." name no key of their own in a path below the Uninstall key.
  if (id.empty() || id.size() > 255 || id.find_first_not_of('.') == std::string_view::npos)
    return false;
  for (const char c : id) {
    // Spelled out as ranges instead of using isalnum, whose answer depends on the locale; bytes
    // outside ASCII match none of them.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!allowed)
      return false;
  }
  return true;
}

ExtraRecord ReadExtraRecord(ByteView bytes) {
  RecordReader reader(bytes);
  const ByteView magic = reader.ReadBytes(4, "the extra record's magic");
  // ReadBytes has already made sure that four bytes are there to compare.
  if (std::memcmp(magic.data(), kExtraRecordMagic, 4) != 0)
    throw ReadError("read error: the extra record's magic at offset 0 is not SKX1");
  const std::uint32_t count = reader.ReadUint(4, "the extra record's section count");
  if (count > kMaxExtraSections) {
    throw ReadError("read error: the extra record's section count at offset 4 is " +
                    std::to_string(count) + ", more than " + std::to_string(kMaxExtraSections));
  }
  ExtraRecord record;
  std::set<std::uint32_t> tags;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string what = "section " + std::to_string(i + 1);
    // The section's offset is that of its tag; the reserved field follows two bytes later, hence
    // the `at + 2` in its error.
    const std::size_t at = reader.position();
    const std::uint32_t tag = reader.ReadUint(2, what + "'s tag");
    const std::uint32_t reserved = reader.ReadUint(2, what + "'s reserved field");
    if (reserved != 0) {
      throw ReadError("read error: " + what + "'s reserved field at offset " +
                      std::to_string(at + 2) + " is " + std::to_string(reserved) + ", not 0");
    }
    const std::uint32_t length = reader.ReadUint(4, what + "'s length");
    // Passed on so that errors inside a body still count from the record's start. For the first
    // section this is 8 + 8 = 16.
    const std::size_t bodyOffset = reader.position();
    // The body is cut out by its length before the tag is looked at, which moves the reader past
    // sections of unknown tags too.
    const ByteView body = reader.ReadBytes(length, what + "'s body");
    // Covers unknown tags as well: they are skipped, but may not repeat either.
    if (!tags.insert(tag).second) {
      throw ReadError("read error: " + what + " at offset " + std::to_string(at) + " repeats tag " +
                      std::to_string(tag));
    }
    // A tag that matches none of these leaves no trace in the result, so reading a record and
    // writing it again drops such a section.
    if (tag == kRegistrationTag)
      record.Registration = ReadRegistration(body, bodyOffset);
    else if (tag == kCodePageTag)
      record.CodePage = ReadCodePage(body, bodyOffset);
    else if (tag == kBrandingTag)
      record.Brand = ReadBranding(body, bodyOffset);
    else if (tag == kTextsTag)
      record.Texts = ReadTexts(body, bodyOffset);
    else if (tag == kChecksumsTag)
      record.Checksums = ReadChecksums(body, bodyOffset);
  }
  if (reader.remaining() != 0) {
    throw ReadError("read error: the extra record ends at offset " +
                    std::to_string(reader.position()) + " with " + LeftOver(reader.remaining()));
  }
  return record;
}

Bytes WriteExtraRecord(const ExtraRecord& record) {
  // The bodies are built first because the section count and each length stand before the bytes
  // they describe. A rule broken in any body raises its error before output begins.
  std::vector<std::pair<std::uint16_t, Bytes>> sections;
  // Sections are written in the order they are added here, which is ascending by tag. Readers do
  // not depend on it, but it keeps the output the same for equal records.
  if (record.Registration)
    sections.emplace_back(kRegistrationTag, RegistrationBody(*record.Registration));
  if (record.CodePage)
    sections.emplace_back(kCodePageTag, CodePageBody(*record.CodePage));
  if (record.Brand)
    sections.emplace_back(kBrandingTag, BrandingBody(*record.Brand));
  if (record.Texts)
    sections.emplace_back(kTextsTag, TextsBody(*record.Texts));
  if (record.Checksums)
    sections.emplace_back(kChecksumsTag, ChecksumsBody(*record.Checksums));
  // An empty record still gives 8 bytes, the magic and a count of 0. One with only a code page
  // takes 8 + 8 + 6 = 22.
  Bytes bytes(kExtraRecordMagic, kExtraRecordMagic + 4);
  AppendUint(bytes, static_cast<std::uint32_t>(sections.size()), 4);
  for (const auto& [tag, body] : sections) {
    AppendUint(bytes, tag, 2);
    // The reserved field; ReadExtraRecord refuses anything but 0 here.
    AppendUint(bytes, 0, 2);
    AppendUint(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
  }
  return bytes;
}

}  // namespace common
