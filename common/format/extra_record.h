#pragma once
// The extra record: resource 20005 of an installer whose description asks for more than the
// classic payload (today the installed-apps registration). An installer built without such keys
// does not carry it, so its other resources stay as they always were. Little-endian:
//
//   offset size field
//        0    4 Magic            "SKX1"
//        4    4 SectionCount     uint32, at most kMaxExtraSections
//        8      sections, one after the other:
//                 +0 2 Tag        uint16: 1 registration; other tags are skipped by readers
//                 +2 2 Reserved   0
//                 +4 4 Length     uint32, the bytes of the body that follows
//                 +8   Body       Length bytes
//
// A tag appears at most once. The registration body is six strings in this order, each a uint16
// byte count followed by that many bytes of UTF-8 (no terminator): Id, Name, Version, Publisher,
// Url, Contact. Url and Contact may be empty; the others may not. The body ends after the sixth.

#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes/bytes.h"
#include "common/format/installer_layout.h"

namespace common {

inline constexpr char kExtraRecordMagic[4] = {'S', 'K', 'X', '1'};
inline constexpr std::uint32_t kMaxExtraSections = 64;
inline constexpr std::uint16_t kRegistrationTag = 1;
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

struct ExtraRecord {
  std::optional<AppRegistration> Registration;

  bool operator==(const ExtraRecord&) const = default;
};

// Reads the record. Bytes that cannot be a record (a wrong magic, a section or string running
// past its end, a repeated tag, a registration whose Id breaks its rule or whose required string
// is empty, a string that is not UTF-8) raise a ReadError naming the field and its offset.
ExtraRecord ReadExtraRecord(ByteView bytes);

// The bytes of `record`. A registration that breaks the rules above raises a FormatError naming
// the field. Returns the bytes even for an empty record; the builder writes none then.
Bytes WriteExtraRecord(const ExtraRecord& record);

// Whether `id` may name the registry key: 1 to 255 bytes of ASCII letters, digits, '.', '-', '_',
// not dots alone.
bool IsValidRegistrationId(std::string_view id);

}  // namespace common
