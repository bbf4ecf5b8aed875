#include "tools/setupkit/installer/installer_resources.h"

#include <algorithm>

namespace setupkit {
namespace {

// The first range includes its last id, the second excludes its end: with five backgrounds from
// 30000, 30004 belongs to the payload and 30005 does not.
bool IsPayloadId(std::uint16_t id) {
  return (id >= common::kUninstallerResource && id <= common::kExtraResource) ||
         (id >= common::kFirstBackgroundResource &&
          id < common::kFirstBackgroundResource + common::kBackgroundCount);
}

// Moves the bytes out of `data`, which suits PutPayload because it owns its payload by value. An
// empty optional adds no entry.
void Add(ResourceList& resources, std::uint16_t id, std::optional<common::Bytes>& data) {
  if (data) {
    resources.push_back(
        {ResourceName::FromId(kRcDataType), ResourceName::FromId(id), 0, 0, std::move(*data)});
  }
}

std::optional<common::ByteView> Take(const ResourceList& resources, std::uint16_t id) {
  const Resource* found = FindResource(resources, kRcDataType, id);
  if (found == nullptr)
    return std::nullopt;
  if (found->Blob)
    return found->Blob->InPlace();  // read resources lie in memory, the file's or the list's
  return common::ByteView(found->Data);
}

}  // namespace

void PutPayload(ResourceList& resources, PayloadResources payload) {
  // Language is left out of the test, so old payload entries go in whatever language they were
  // stored. IsId is checked before the number, since a resource may also be named by text.
  std::erase_if(resources, [](const Resource& r) {
    return r.Type == ResourceName::FromId(kRcDataType) && r.Name.IsId && IsPayloadId(r.Name.Id);
  });
  Add(resources, common::kUninstallerResource, payload.Uninstaller);
  Add(resources, common::kLicenceResource, payload.Licence);
  Add(resources, common::kPackageResource, payload.Package);
  Add(resources, common::kConfigResource, payload.Config);
  Add(resources, common::kExtraResource, payload.Extra);
  // The slot decides the id, so a gap does not shift later pictures: slot 2 is stored as 30002
  // even when slot 1 is empty.
  for (std::size_t i = 0; i < payload.Backgrounds.size(); ++i)
    Add(resources, static_cast<std::uint16_t>(common::kFirstBackgroundResource + i),
        payload.Backgrounds[i]);
}

void PutPackage(ResourceList& resources, std::shared_ptr<const ResourceBlob> package) {
  resources.push_back({ResourceName::FromId(kRcDataType),
                       ResourceName::FromId(common::kPackageResource),
                       0,
                       0,
                       {},
                       std::move(package)});
}

StoredPayload ViewPayload(const ResourceList& resources) {
  StoredPayload payload;
  payload.Uninstaller = Take(resources, common::kUninstallerResource);
  payload.Licence = Take(resources, common::kLicenceResource);
  payload.Package = Take(resources, common::kPackageResource);
  payload.Config = Take(resources, common::kConfigResource);
  payload.Extra = Take(resources, common::kExtraResource);
  for (std::size_t i = 0; i < payload.Backgrounds.size(); ++i)
    payload.Backgrounds[i] =
        Take(resources, static_cast<std::uint16_t>(common::kFirstBackgroundResource + i));
  return payload;
}

PayloadResources TakePayload(const ResourceList& resources) {
  const StoredPayload stored = ViewPayload(resources);
  const auto copy = [](const std::optional<common::ByteView>& view) {
    return view ? std::optional<common::Bytes>(std::in_place, view->begin(), view->end())
                : std::nullopt;
  };
  PayloadResources payload;
  payload.Uninstaller = copy(stored.Uninstaller);
  payload.Licence = copy(stored.Licence);
  payload.Package = copy(stored.Package);
  payload.Config = copy(stored.Config);
  payload.Extra = copy(stored.Extra);
  for (std::size_t i = 0; i < payload.Backgrounds.size(); ++i)
    payload.Backgrounds[i] = copy(stored.Backgrounds[i]);
  return payload;
}

}  // namespace setupkit
