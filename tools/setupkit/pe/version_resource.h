#pragma once
// The version record of a program (resource type 16, VS_VERSIONINFO): the fixed part with its
// numeric versions, string tables of named texts per language and code page, and the list of
// translations, as a tree of blocks each aligned to 4 bytes. Read from a stub and written for a
// product, laid out as the resource compilers lay it out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes/bytes.h"

namespace setupkit {

// The four 16-bit numbers of a version, most significant first: 1.2.3.4.
using FixedVersion = std::array<std::uint16_t, 4>;

struct VersionStringTable {
  std::string Key;  // language and code page as 8 hex digits: "080403a8" (0x0804, 936)
  std::vector<std::pair<std::string, std::string>> Strings;  // name and value, UTF-8

  bool operator==(const VersionStringTable&) const = default;
};

struct VersionInfo {
  FixedVersion FileVersion{};
  FixedVersion ProductVersion{};
  std::uint32_t FileFlagsMask = 0x3F;  // VS_FFI_FILEFLAGSMASK
  std::uint32_t FileFlags = 0;
  std::uint32_t FileOs = 0x40004;  // VOS_NT_WINDOWS32
  std::uint32_t FileType = 1;      // VFT_APP
  std::uint32_t FileSubtype = 0;
  std::uint32_t FileDateMs = 0;
  std::uint32_t FileDateLs = 0;
  std::vector<VersionStringTable> StringTables;
  // Each a language in the low word and a code page in the high word: 0x03A80804.
  std::vector<std::uint32_t> Translations;

  bool operator==(const VersionInfo&) const = default;
  // The value of `name` in the first string table, or nothing.
  std::optional<std::string> String(std::string_view name) const;
};

// The numeric version of a version text: up to four leading numbers separated by dots, the rest
// 0 ("2.1.0-beta" gives 2.1.0.0, "beta" 0.0.0.0). Nothing when a number is above 65535.
std::optional<FixedVersion> FixedVersionOf(std::string_view text);

// The resource's bytes. Raises InputError for a text that is no UTF-8 or a record too large for
// the 16-bit block lengths.
common::Bytes WriteVersionResource(const VersionInfo& info);

// Reads a version record; blocks other than the string and translation tables are skipped.
// Raises InputError naming `what`, the block and its offset when the bytes are no such record.
VersionInfo ReadVersionResource(common::ByteView bytes, const std::string& what);

}  // namespace setupkit
