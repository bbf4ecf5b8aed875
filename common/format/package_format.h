#pragma once
// The package: the product's files, shortcuts and components, read once front to back.
// Integers are little-endian int32; names are 260-byte name fields. In order:
//
//   PackageHeader     12 bytes   two values read past (1 and 1), then FileCount
//   LaunchPath       260         relative path of the program the success page starts
//   ProductTitle     260         written into unInstall.ini; may be empty
//   file table       FileCount x 264: PackageFileEntry { Size, RelativePath }
//   file data        the bytes of every file, in table order
//   ShortcutCount      4
//   shortcuts        ShortcutCount x (528 + IconSize):
//                    ShortcutRecord { Kind, Target, LinkName, IconSize } then the icon bytes
//   ComponentCount     4
//   components       ComponentCount x 260: relative paths of DLLs to self-register

#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"

namespace common {

inline constexpr std::size_t kPackageHeaderSize = 12;
inline constexpr std::size_t kFileEntrySize = 4 + kNameFieldSize;
inline constexpr std::size_t kShortcutRecordSize = 4 + kNameFieldSize + kNameFieldSize + 4;
inline constexpr std::size_t kComponentSize = kNameFieldSize;

// Shortcut kinds; the format allows any value, and other kinds make nothing.
inline constexpr std::int32_t kShellLink = 1;         // ".lnk" to a file of the installation
inline constexpr std::int32_t kInternetShortcut = 2;  // ".url"

struct PackageHeader {
  std::int32_t Reserved1 = 1;
  std::int32_t Reserved2 = 1;
  std::int32_t FileCount = 0;
};

struct PackageFileEntry {
  std::int32_t Size = 0;
  std::string RelativePath;
};

struct ShortcutRecord {
  std::int32_t Kind = kShellLink;
  std::string Target;    // kind 1: relative path of the linked file; kind 2: the URL
  std::string LinkName;  // base name of the shortcut file, without extension; may be empty
  ByteView Icon;         // a complete .ico file, or empty
};

}  // namespace common
