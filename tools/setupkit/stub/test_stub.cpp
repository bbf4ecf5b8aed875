// Stand-in for the installer stub until the real one exists: a console program that finds the
// payload resources in its own module through the system's resource functions and checks that
// each one is whole with zlib's own one-call inflate (a reader independent of ours), so that
// running a built installer under Wine shows the loader accepts the rewritten resource section.
// Exit status: 0 all present and sound, 1 a resource is damaged, 2 the stub carries no payload.

#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/format/installer_layout.h"
#include "common/format/setup_config.h"

namespace {

constexpr int kBackgroundCount = static_cast<int>(common::kBackgroundCount);
constexpr unsigned long kConfigSize = common::kSetupConfigSize;

struct Block {
  const unsigned char* Data = nullptr;
  unsigned long Size = 0;
};

bool FindRcData(int id, Block& block) {
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (info == nullptr)
    return false;
  HGLOBAL loaded = LoadResource(nullptr, info);  // module resources need no freeing
  block.Data = static_cast<const unsigned char*>(LockResource(loaded));
  block.Size = SizeofResource(nullptr, info);
  return block.Data != nullptr;
}

long LoadLength(const unsigned char* at) {
  return static_cast<long>(
      static_cast<unsigned long>(at[0]) | (static_cast<unsigned long>(at[1]) << 8) |
      (static_cast<unsigned long>(at[2]) << 16) | (static_cast<unsigned long>(at[3]) << 24));
}

// Inflates a compressed resource and checks it gives exactly its stated length.
bool Unpacks(int id, const Block& block, std::vector<unsigned char>& out) {
  if (block.Size < 4)
    return false;
  const long stated = LoadLength(block.Data);
  if (stated < 0)
    return false;
  out.resize(static_cast<size_t>(stated) + 1);
  uLongf length = static_cast<uLongf>(out.size());
  const int code = uncompress(out.data(), &length, block.Data + 4, block.Size - 4);
  const bool whole = code == Z_OK && length == static_cast<uLongf>(stated);
  std::printf("%d: %lu bytes, unpacks to %ld: %s\n", id, block.Size, stated, whole ? "ok" : "BAD");
  out.resize(length);
  return whole;
}

}  // namespace

int main() {
  Block config;
  if (!FindRcData(common::kConfigResource, config)) {
    std::puts("no installer payload in this stub");
    return 2;
  }
  bool sound = config.Size == kConfigSize;
  std::printf("%d: %lu bytes: %s\n", common::kConfigResource, config.Size, sound ? "ok" : "BAD");

  std::vector<unsigned char> unpacked;
  Block block;
  if (!FindRcData(common::kUninstallerResource, block) ||
      !Unpacks(common::kUninstallerResource, block, unpacked) || unpacked.size() < 2 ||
      std::memcmp(unpacked.data(), "MZ", 2) != 0) {
    std::printf("%d: missing or not a program\n", common::kUninstallerResource);
    sound = false;
  }
  if (!FindRcData(common::kPackageResource, block) ||
      !Unpacks(common::kPackageResource, block, unpacked)) {
    std::printf("%d: missing or damaged\n", common::kPackageResource);
    sound = false;
  } else if (unpacked.size() >= 12) {
    std::printf("package: %ld files\n", LoadLength(unpacked.data() + 8));
  }
  if (FindRcData(common::kLicenceResource, block) &&
      !Unpacks(common::kLicenceResource, block, unpacked))
    sound = false;
  for (int i = 0; i < kBackgroundCount; ++i) {
    const bool flagged = config.Size == kConfigSize && LoadLength(config.Data + 16 + 4 * i) == 1;
    const bool present = FindRcData(common::kFirstBackgroundResource + i, block);
    if (flagged != present ||
        (present && (block.Size < 3 || block.Data[0] != 0xFF || block.Data[1] != 0xD8))) {
      std::printf("%d: background flag %d does not match the resource\n",
                  common::kFirstBackgroundResource + i, flagged ? 1 : 0);
      sound = false;
    }
  }
  Block artwork;
  if (!FindRcData(200, artwork) ||
      FindResourceA(nullptr, "MAINICON", MAKEINTRESOURCEA(14)) == nullptr) {
    std::puts("the stub's own artwork or icon is gone");
    sound = false;
  }
  std::puts(sound ? "installer resources: sound" : "installer resources: DAMAGED");
  return sound ? 0 : 1;
}
