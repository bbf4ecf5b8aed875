#pragma once
// The resources of a PE image as a flat list, read from and written to the layout of a resource
// section: a three-level directory (type, name, language) with data entries and blobs.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"
#include "tools/setupkit/pe/pe_image.h"

namespace setupkit {

inline constexpr std::uint16_t kIconType = 3;
inline constexpr std::uint16_t kRcDataType = 10;
inline constexpr std::uint16_t kGroupIconType = 14;
inline constexpr std::uint16_t kVersionType = 16;
inline constexpr std::uint16_t kManifestType = 24;

// A type or name: a 16-bit id or a UTF-16 string. Ids sort after strings, as in the directory.
struct ResourceName {
  bool IsId = true;
  std::uint16_t Id = 0;
  std::u16string Text;

  static ResourceName FromId(std::uint16_t id) { return {true, id, {}}; }
  std::strong_ordering operator<=>(const ResourceName& other) const;
  bool operator==(const ResourceName& other) const = default;
  std::string ToString() const;  // the id in decimal, or the name (non-ASCII as '?')
};

struct Resource {
  ResourceName Type;
  ResourceName Name;
  std::uint16_t Language = 0;
  std::uint32_t CodePage = 0;
  common::Bytes Data;
};

using ResourceList = std::vector<Resource>;

// Reads the resource directory of `image`. An image without one gives an empty list. Raises
// InputError for a directory that loops, overlaps or points outside its section, names a
// resource twice, or gives two resources the same data entry or overlapping data.
ResourceList ReadResources(const PeImage& image);

// Lays out `resources` as a resource section that will be mapped at `sectionRva`: directories in
// sorted order, then data entries, then names, then the data, each blob 8-byte aligned. Writes no
// time stamps.
common::Bytes WriteResourceSection(const ResourceList& resources, std::uint32_t sectionRva);

// The resource of that type and id in any language, or nullptr.
const Resource* FindResource(const ResourceList& resources, std::uint16_t type, std::uint16_t id);

}  // namespace setupkit
