#pragma once
// The extra record: resource 20005, what an installer carries beyond the classic payload: the code
// page its names and texts are stored in (every installer the builder writes), and the
// installed-apps registration when the description asks for it. Resources 20001 to 20004 stay as
// they always were; an older installer has no record at all. Little-endian:
//
//   offset size field
//        0    4 Magic            "SKX1"
//        4    4 SectionCount     uint32, at most kMaxExtraSections
//        8      sections, one after the other:
//                 +0 2 Tag        uint16: 1 registration, 2 code page, 3 branding, 4 texts,
//                                 5 checksums; other tags are skipped by readers
//                 +2 2 Reserved   0
//                 +4 4 Length     uint32, the bytes of the body that follows
//                 +8   Body       Length bytes
//
// A tag appears at most once. The registration body is six strings in this order, each a uint16
// byte count followed by that many bytes of UTF-8 (no terminator): Id, Name, Version, Publisher,
// Url, Contact. Url and Contact may be empty; the others may not. The body ends after the sixth.
// A record without a registration section means "no registration".
//
// The code page body is exactly 6 bytes:
//   +0 2 CodePage       uint16, the ANSI code page of the configuration, package and licence
//                       (1 to 65535); what the builder's readers decode them with
//   +2 4 ExcludedFiles  uint32, how many files of the payload folder the description's exclude
//                       patterns left out of the package; shown in the builder's report
//
// The branding body, each part present only as its bit of Given says; its texts are bytes in the
// installer's code page, as the window shows them:
//   +0 1 Given          bit 0 maker folder, bit 1 window title, bit 2 licence box; no other bit
//   +1 1 LicenceTicked  0 or 1 (0 when bit 2 is clear)
//   +2   MakerFolder    with bit 0: uint16 byte count, then the name (no zero byte; may be empty)
//        WindowTitle    with bit 1: uint16 byte count, then the title (no zero byte, not empty)
// The body ends after the last part given.
//
// The texts body: the vendor's words for some of the window's labels and messages, each in one
// language, as bytes of the installer's code page:
//   +0 2 Count          uint16, the entries that follow
//   +2   entries, one after the other:
//          +0 1 Language  0 English, 1 Simplified Chinese, 2 Traditional Chinese
//          +1 1 Role      a TextRole below (1 to kLastTextRole)
//          +2 2 Length    uint16, the text's bytes (1 to the role's most: kMaxFolderPromptText
//                         for FolderPrompt, kMaxWindowText for every other)
//          +4   Text      Length bytes, no zero byte; the message roles' lines end in CR LF
// A language and role pair appears at most once. The body ends after the last entry.
//
// The checksums body, one 10-byte entry for each compressed payload resource the installer
// carries (the uninstaller, the licence when there is one, the package), in ascending order of
// their ids, each at most once:
//   +0 2 Resource       uint16, 20001, 20002 or 20003
//   +2 4 StoredSize     uint32, the bytes of the resource as stored
//   +6 4 Crc32          uint32, zlib's CRC-32 of those bytes
// The installer compares them with its resources before it writes anything, so that it can
// inflate its package straight into the files it writes: damage is found before the first write,
// not when the inflater reaches it. The CRC detects damage; the signature covers authenticity.

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"
#include "common/format/installer_layout.h"

namespace common {

inline constexpr char kExtraRecordMagic[4] = {'S', 'K', 'X', '1'};
inline constexpr std::uint32_t kMaxExtraSections = 64;
inline constexpr std::uint16_t kRegistrationTag = 1;
inline constexpr std::uint16_t kCodePageTag = 2;
// The longest string of a registration, in bytes: Windows' installed-apps list shows far less.
inline constexpr std::size_t kMaxRegistrationText = 1024;

// The product's entry in Windows' list of installed apps: the key below
// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall and the values shown there. UTF-8.
struct AppRegistration {
  std::string Id;         // the key's name: letters, digits, '.', '-', '_'
  std::string Name;       // DisplayName
  std::string Version;    // DisplayVersion
  std::string Publisher;  // Publisher
  std::string Url;        // URLInfoAbout; may be empty
  std::string Contact;    // HelpLink; may be empty

  bool operator==(const AppRegistration&) const = default;
};

// The code page section: how the builder stored the installer's names and texts.
struct CodePageRecord {
  std::uint16_t CodePage = 0;       // never 0 in a record
  std::uint32_t ExcludedFiles = 0;  // payload files left out by exclude patterns

  bool operator==(const CodePageRecord&) const = default;
};

inline constexpr std::uint16_t kBrandingTag = 3;
// The longest maker folder and window title, in bytes.
inline constexpr std::size_t kMaxBrandingText = 255;

// What the vendor names in the window instead of the built-in defaults; each part, when absent,
// leaves the default. Texts in the installer's code page.
struct Branding {
  std::optional<std::string> MakerFolder;  // the folder a browse appends; "" appends none
  std::optional<std::string> WindowTitle;  // the window's caption
  std::optional<bool> LicenceTicked;       // whether the licence box starts ticked

  bool operator==(const Branding&) const = default;
};

inline constexpr std::uint16_t kTextsTag = 4;

// What a vendor's text replaces: a label of the installer window, the message page's text for a
// refused destination, or a message box's text or caption. The numbers are stored; they never
// change.
enum class TextRole : std::uint8_t {
  LicenceAgreement = 1,        // first page, before the licence link
  LicenceLink = 2,             // first page, the link that opens the licence
  CustomInstallation = 3,      // first page, the way to the custom page
  InstallationDirectory = 4,   // custom page, beside the destination box
  DesktopShortcut = 5,         // custom page, beside the desktop shortcut box
  StartMenu = 6,               // custom page, beside the start-menu box
  InstallationSucceeded = 7,   // success page
  Hint = 8,                    // message page, its heading
  InvalidDestination = 9,      // message page, a destination that is no valid directory
  DestinationTooLong = 10,     // message page, a destination too long for the product's paths
  ErrorCaption = 11,           // the caption of the box of an error that stopped the run
  DirectoryError = 12,         // the box shown when a directory cannot be created
  AnotherInstallRunning = 13,  // the box shown when the product's installer runs already
  FolderPrompt = 14,           // the prompt of the folder browse dialog
};
inline constexpr std::uint8_t kLastTextRole = 14;
// The longest text of a role, in bytes; the folder dialog shows only a few lines of its prompt.
inline constexpr std::size_t kMaxWindowText = 1024;
inline constexpr std::size_t kMaxFolderPromptText = 255;

// The most bytes a text of `role` may hold.
constexpr std::size_t MaxTextBytes(TextRole role) noexcept {
  return role == TextRole::FolderPrompt ? kMaxFolderPromptText : kMaxWindowText;
}

struct TextKey {
  std::uint8_t Language = 0;  // 0 English, 1 Simplified Chinese, 2 Traditional Chinese
  TextRole Role = TextRole::LicenceAgreement;

  auto operator<=>(const TextKey&) const = default;
};

// The vendor's texts by language and role, in the installer's code page; a pair left out keeps
// the built-in text.
using TextOverrides = std::map<TextKey, std::string>;
inline constexpr std::uint16_t kChecksumsTag = 5;
inline constexpr std::size_t kChecksumEntrySize = 10;

// What the builder stored as one compressed payload resource.
struct ResourceChecksum {
  std::uint16_t Resource = 0;    // 20001, 20002 or 20003
  std::uint32_t StoredSize = 0;  // the bytes as stored
  std::uint32_t Crc32 = 0;       // zlib's CRC-32 of them

  bool operator==(const ResourceChecksum&) const = default;
};

// zlib's CRC-32 of bytes that follow those `crc` is the CRC-32 of (0 for none).
std::uint32_t Crc32Update(std::uint32_t crc, ByteView bytes);

// The checksum entry of the compressed resource `id` with the stored bytes `stored`; raises
// FormatError for resources of 4 GiB or more, which no entry can state.
ResourceChecksum ChecksumOf(std::uint16_t id, ByteView stored);

// A CRC-32 as eight lower-case hex digits, as reports show it.
std::string Crc32Text(std::uint32_t crc);

// Why the stored bytes of a resource do not match its checksum entry, naming the resource and
// both sizes or CRCs; nothing when they match. `stored` is null for a resource that is missing.
std::optional<std::string> ChecksumMismatch(const ResourceChecksum& expected,
                                            const ByteView* stored);

struct ExtraRecord {
  std::optional<AppRegistration> Registration = std::nullopt;
  std::optional<CodePageRecord> CodePage = std::nullopt;
  std::optional<Branding> Brand = std::nullopt;
  std::optional<TextOverrides> Texts = std::nullopt;
  // In ascending order of Resource; never empty in a record.
  std::optional<std::vector<ResourceChecksum>> Checksums = std::nullopt;

  bool operator==(const ExtraRecord&) const = default;
};

// Reads the record. Bytes that cannot be a record (a wrong magic, a section or string running
// past its end, a repeated tag, a registration whose Id breaks its rule or whose required string
// is empty, a string that is not UTF-8, a code page section that is not 6 bytes or states code
// page 0, a branding with an unknown bit, a licence flag other than 0 or 1, a text with a zero
// byte or too long, an empty title; a text of an unknown language or role, repeated, empty, too
// long or with a zero byte; a checksums section that is empty or no whole number of entries, or
// whose resources are not compressed payload resources in ascending order) raise a ReadError
// naming the field and its offset.
ExtraRecord ReadExtraRecord(ByteView bytes);

// The bytes of `record`, its sections in tag order: registration, code page, branding, texts,
// checksums. A registration, branding, text or checksums that break the rules above, or code page
// 0, raise a FormatError naming the field. Returns the bytes even for an empty record; the
// builder writes none then.
Bytes WriteExtraRecord(const ExtraRecord& record);

// Whether `id` may name the registry key: 1 to 255 bytes of ASCII letters, digits, '.', '-', '_',
// not dots alone.
bool IsValidRegistrationId(std::string_view id);

}  // namespace common
