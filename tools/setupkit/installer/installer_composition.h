#pragma once
// What makes up a built installer's file, in bytes: each payload resource as stored (compressed
// where it is), the stub's own module (its code, data, headers, resource tables and alignment,
// and its own resources: artwork, icons, manifest, version record) and the signature. The parts
// add up to the file's size.

#include <cstddef>
#include <vector>

#include "tools/setupkit/installer/installer_file.h"

namespace setupkit {

struct InstallerPart {
  const char* Name;
  std::size_t Bytes;
};

struct InstallerComposition {
  std::size_t FileBytes = 0;
  std::size_t StubCode = 0;  // code, data, headers, resource tables, alignment
  std::size_t StubResources = 0;
  std::size_t Configuration = 0;
  std::size_t ExtraRecord = 0;
  std::size_t Package = 0;
  std::size_t Uninstaller = 0;
  std::size_t Licence = 0;
  std::size_t Backgrounds = 0;
  std::size_t Signature = 0;

  std::size_t Stub() const noexcept { return StubCode + StubResources; }
  // The file's shares, adding up to FileBytes: the stub whole, each payload part, the signature.
  std::vector<InstallerPart> Shares() const;
  // `bytes` as a percentage of the file.
  double Percent(std::size_t bytes) const noexcept;
};

InstallerComposition MeasureComposition(const InstallerFile& installer);

}  // namespace setupkit
