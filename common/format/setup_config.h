#pragma once
// SetupConfig: the 556-byte configuration record of an installer (little-endian, no header).
//
//   offset size field
//        0    4 Language          start-up language: 0 English, 1 Simplified, 2 Traditional Chinese
//        4    4 RequiredBytes     space the installation needs, shown in whole megabytes
//        8    4 StartMenuFlag     1: start-menu shortcuts offered and pre-selected
//       12    4 DesktopFlag       1: desktop shortcuts offered and pre-selected
//       16   20 BackgroundFlags   five int32; 1 replaces page picture i with RCDATA 30000 + i
//       36  260 DefaultDir        name field: default destination directory
//      296  260 GroupName         name field: start-menu group folder

#include <array>
#include <cstdint>
#include <string>

#include "common/bytes/bytes.h"

namespace common {

inline constexpr std::size_t kSetupConfigSize = 556;
inline constexpr std::size_t kBackgroundCount = 5;

struct SetupConfig {
  std::int32_t Language = 0;
  std::int32_t RequiredBytes = 0;
  std::int32_t StartMenuFlag = 0;
  std::int32_t DesktopFlag = 0;
  std::array<std::int32_t, kBackgroundCount> BackgroundFlags{};
  std::string DefaultDir;
  std::string GroupName;

  bool operator==(const SetupConfig&) const = default;
};

// Reads the record from the first 556 bytes of `resource`; fewer raise a ReadError.
SetupConfig ReadSetupConfig(ByteView resource);

// The 556 bytes of the record, text fields zero-filled behind their values. A text longer than
// 260 bytes raises a FormatError.
Bytes WriteSetupConfig(const SetupConfig& config);

}  // namespace common
