#include "tools/setupkit/installer/installer_composition.h"

#include <optional>

namespace setupkit {

std::vector<InstallerPart> InstallerComposition::Shares() const {
  return {{"stub", Stub()},
          {"configuration", Configuration},
          {"extra record", ExtraRecord},
          {"package", Package},
          {"uninstaller", Uninstaller},
          {"licence", Licence},
          {"backgrounds", Backgrounds},
          {"signature", Signature}};
}

double InstallerComposition::Percent(std::size_t bytes) const noexcept {
  // An empty file gives 0 here, since dividing by zero would yield NaN.
  return FileBytes == 0 ? 0.0 : 100.0 * static_cast<double>(bytes) / static_cast<double>(FileBytes);
}

InstallerComposition MeasureComposition(const InstallerFile& installer) {
  const StoredPayload& payload = installer.payload();
  const auto size = [](const std::optional<common::ByteView>& data) {
    return data ? data->size() : std::size_t{0};
  };
  InstallerComposition parts;
  parts.FileBytes = installer.fileBytes();
  parts.Configuration = size(payload.Config);
  parts.ExtraRecord = size(payload.Extra);
  parts.Package = size(payload.Package);
  parts.Uninstaller = size(payload.Uninstaller);
  parts.Licence = size(payload.Licence);
  for (const auto& picture : payload.Backgrounds)
    parts.Backgrounds += size(picture);
  parts.Signature = installer.signatureBytes();
  std::size_t allResources = 0;
  for (const auto& resource : installer.resources())
    allResources += static_cast<std::size_t>(resource.DataSize());
  parts.StubResources = allResources - parts.Configuration - parts.ExtraRecord - parts.Package -
                        parts.Uninstaller - parts.Licence - parts.Backgrounds;
  // The resource data lies inside the file, so only a damaged size field could make this negative.
  const std::size_t named = allResources + parts.Signature;
  parts.StubCode = parts.FileBytes > named ? parts.FileBytes - named : 0;
  return parts;
}

}  // namespace setupkit
