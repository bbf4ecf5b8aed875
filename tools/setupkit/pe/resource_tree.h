#pragma once
// The resources of a PE image as a flat list, read from and written to the layout of a resource
// section: a three-level directory (type, name, language) with data entries and blobs.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes/byte_sink.h"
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

// Resource data kept outside the list, in a file: a long payload, written into the image in
// pieces.
class ResourceBlob {
 public:
  virtual ~ResourceBlob() = default;
  virtual std::uint64_t size() const = 0;
  // Writes all size() bytes to `out`.
  virtual void CopyTo(common::ByteSink& out) const = 0;
  // The bytes themselves, when they lie in memory.
  virtual std::optional<common::ByteView> InPlace() const { return std::nullopt; }
};

// Resource data read in place, from an image's bytes that outlive it.
class ViewedBlob final : public ResourceBlob {
 public:
  explicit ViewedBlob(common::ByteView bytes) noexcept : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  void CopyTo(common::ByteSink& out) const override { out.Write(bytes_); }
  std::optional<common::ByteView> InPlace() const override { return bytes_; }

 private:
  common::ByteView bytes_;
};

struct Resource {
  ResourceName Type;
  ResourceName Name;
  std::uint16_t Language = 0;
  std::uint32_t CodePage = 0;
  common::Bytes Data;
  std::shared_ptr<const ResourceBlob> Blob = nullptr;  // when set, the data instead of Data

  std::uint64_t DataSize() const { return Blob ? Blob->size() : Data.size(); }
};

using ResourceList = std::vector<Resource>;

// Reads the resource directory of `image`. An image without one gives an empty list. Raises
// InputError for a directory that loops, overlaps or points outside its section, names a
// resource twice, or gives two resources the same data entry or overlapping data. The data of a
// resource longer than `copyLimit` bytes is not copied: a ViewedBlob shows it in the image's
// bytes, which must then outlive the list.
ResourceList ReadResources(const PeImage& image, std::size_t copyLimit = SIZE_MAX);

// Bytes of an image as they are written out: pieces held in memory and, between them, the data of
// resources kept in files.
struct ImagePiece {
  common::Bytes Held;
  const ResourceBlob* Blob = nullptr;  // when set, the piece's bytes instead of Held

  std::uint64_t size() const { return Blob ? Blob->size() : Held.size(); }
};
using ImagePieces = std::vector<ImagePiece>;

// Lays out `resources` as a resource section that will be mapped at `sectionRva`: directories in
// sorted order, then data entries, then names, then the data, each blob 8-byte aligned. Writes no
// time stamps. The first piece holds everything up to the data; the blobs of `resources` must
// outlive the pieces.
ImagePieces LayOutResourceSection(const ResourceList& resources, std::uint32_t sectionRva);

// The section of LayOutResourceSection in memory, blobs and all.
common::Bytes WriteResourceSection(const ResourceList& resources, std::uint32_t sectionRva);

// The resource of that type and id in any language, or nullptr.
const Resource* FindResource(const ResourceList& resources, std::uint16_t type, std::uint16_t id);

}  // namespace setupkit
