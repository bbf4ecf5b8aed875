#pragma once
// The payload resources of an installer (all RCDATA): 20001 uninstaller, 20002 licence and
// 20003 package as compressed resources, 20004 the configuration record, 20005 the extra record
// (only for a product that asks for it), 30000 to 30004 the background pictures.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/bytes/bytes.h"
#include "common/format/installer_layout.h"
#include "common/format/setup_config.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {

// The resources as stored: the compressed ones still compressed. Any may be missing in an
// installer that is read; a built one has all but the licence, the extra record and the
// backgrounds. Held as `Data`: bytes of their own, or views of bytes kept elsewhere.
template <typename Data>
struct PayloadOf {
  std::optional<Data> Uninstaller;
  std::optional<Data> Licence;
  std::optional<Data> Package;
  std::optional<Data> Config;
  std::optional<Data> Extra;
  std::array<std::optional<Data>, common::kBackgroundCount> Backgrounds;
};
using PayloadResources = PayloadOf<common::Bytes>;

// Removes every payload resource from `resources` (a stub may be a built installer) and adds
// those of `payload`, in the neutral language, which the resource lookup tries first.
void PutPayload(ResourceList& resources, PayloadResources payload);

// Adds the package, kept in a file, as resource 20003; PutPayload has removed any other.
void PutPackage(ResourceList& resources, std::shared_ptr<const ResourceBlob> package);

// The payload resources of an installer that is read, in place: in the list's data or, for
// those read without a copy, in the file's bytes.
using StoredPayload = PayloadOf<common::ByteView>;

// Views into `resources`, which must outlive them and stay unchanged.
StoredPayload ViewPayload(const ResourceList& resources);

// The payload resources copied out of `resources`, to change and put back with PutPayload.
PayloadResources TakePayload(const ResourceList& resources);

}  // namespace setupkit
