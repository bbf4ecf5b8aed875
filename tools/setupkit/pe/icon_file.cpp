/*
 * Turns the images of an .ico file into icon and icon group entries of a resource list that is
 * changed in place. Both public functions run the same parse, which checks the bytes and returns
 * pointers and views into them, so `ico` must stay alive until its images are copied. The
 * replacement reads the ids out of the old group, removes those icons, hands their ids to the new
 * images and rewrites the group's data before the icons are added.
 */
#include "tools/setupkit/pe/icon_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

constexpr std::size_t kIcoHeaderSize = 6;
constexpr std::size_t kIcoEntrySize = 16;    // in the file: ..., bytes, file offset
constexpr std::size_t kGroupEntrySize = 14;  // in the resource: ..., bytes, icon id

struct IconImage {
  const std::uint8_t* Entry;  // the first 12 bytes are the same in file and resource
  common::ByteView Image;
};

std::vector<IconImage> ParseIcon(common::ByteView ico, std::string_view what) {
  const auto fail = [&](const std::string& reason) {
    throw InputError(std::string(what) + ": not a usable icon file: " + reason);
  };
  if (ico.size() < kIcoHeaderSize || LoadU16(&ico[0]) != 0 || LoadU16(&ico[2]) != 1)
    fail("it does not start with an icon header");
  const std::size_t count = LoadU16(&ico[4]);
  if (count == 0)
    fail("it holds no image");
  if (ico.size() < kIcoHeaderSize + count * kIcoEntrySize)
    fail("its directory runs past the end of the file");
  std::vector<IconImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &ico[kIcoHeaderSize + i * kIcoEntrySize];
    const std::uint32_t size = LoadU32(entry + 8);
    const std::uint32_t offset = LoadU32(entry + 12);
    // The offset is tested first so that the subtraction cannot drop below zero. In a file of 100
    // bytes, offset 90 with size 20 fails because only 10 bytes are left.
    if (size == 0 || offset > ico.size() || size > ico.size() - offset)
      fail("image " + std::to_string(i + 1) + " lies outside the file");
    images.push_back({entry, ico.subspan(offset, size)});
  }
  return images;
}

}  // namespace

void CheckIconFile(common::ByteView ico, std::string_view what) {
  ParseIcon(ico, what);
}

void ReplaceMainIcon(ResourceList& resources, common::ByteView ico, std::string_view what) {
  const std::vector<IconImage> images = ParseIcon(ico, what);
  const auto group = std::find_if(resources.begin(), resources.end(), [](const Resource& r) {
    return r.Type == ResourceName::FromId(kGroupIconType);
  });
  if (group == resources.end())
    throw InputError(std::string(what) + ": the stub has no icon to replace");

  // The icon ids the old group lists are freed for the new images.
  std::vector<std::uint16_t> freed;
  const common::Bytes& old = group->Data;
  if (old.size() >= kIcoHeaderSize) {
    const std::size_t count = LoadU16(&old[4]);
    // A group that promises more entries than its data holds is read only as far as whole entries
    // go: 40 bytes give two, since 6 + 2 * 14 = 34 and a third would need 48.
    for (std::size_t i = 0; i < count && kIcoHeaderSize + (i + 1) * kGroupEntrySize <= old.size();
         ++i) {
      freed.push_back(LoadU16(&old[kIcoHeaderSize + i * kGroupEntrySize + 12]));
    }
  }
  // Taken before the removal, so it also covers the ids about to be freed; an id above it meets no
  // kept icon.
  std::uint16_t highest = 0;
  for (const auto& r : resources) {
    if (r.Type == ResourceName::FromId(kIconType) && r.Name.IsId)
      highest = std::max(highest, r.Name.Id);
  }
  std::erase_if(resources, [&](const Resource& r) {
    return r.Type == ResourceName::FromId(kIconType) && r.Name.IsId &&
           std::find(freed.begin(), freed.end(), r.Name.Id) != freed.end();
  });
  std::sort(freed.begin(), freed.end());

  // Searched again because erasing from the list invalidates `group` and `old`.
  const auto groupAt = std::find_if(resources.begin(), resources.end(), [](const Resource& r) {
    return r.Type == ResourceName::FromId(kGroupIconType);
  });
  const std::uint16_t language = groupAt->Language;
  common::Bytes directory(kIcoHeaderSize + images.size() * kGroupEntrySize, 0);
  StoreU16(&directory[2], 1);
  StoreU16(&directory[4], static_cast<std::uint16_t>(images.size()));
  std::vector<Resource> icons;
  for (std::size_t i = 0; i < images.size(); ++i) {
    std::uint16_t id = 0;
    // With freed ids 3 and 5 and a highest id of 7, three images get 3, 5 and 8.
    if (i < freed.size()) {
      id = freed[i];
    } else {
      // One more increment would wrap the 16-bit id to 0.
      if (highest == 0xFFFF)
        throw InputError(std::string(what) + ": no free icon id is left in the stub");
      id = ++highest;
    }
    std::uint8_t* entry = &directory[kIcoHeaderSize + i * kGroupEntrySize];
    std::copy_n(images[i].Entry, 12, entry);
    StoreU16(entry + 12, id);
    icons.push_back({ResourceName::FromId(kIconType), ResourceName::FromId(id), language, 0,
                     common::Bytes(images[i].Image.begin(), images[i].Image.end())});
  }
  // Must precede the insert, which may reallocate the list and leave `groupAt` dangling.
  groupAt->Data = std::move(directory);
  resources.insert(resources.end(), icons.begin(), icons.end());
}

}  // namespace setupkit
