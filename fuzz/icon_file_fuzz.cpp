// The .ico check on any bytes: it passes or raises an InputError. A file that passes replaces
// the main icon of a real program's resources (the PE seed of the resource target), after which
// the icon group lists exactly the file's images, each stored under the id the group names.

#include <cstring>
#include <map>

#include "fuzz/fuzz_input.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/icon_file.h"
#include "tools/setupkit/pe/little_endian.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/system/file_io.h"

namespace {

using setupkit::ResourceList;

const ResourceList& ProgramResources() {
  static const ResourceList resources = [] {
    const setupkit::PeImage image(setupkit::ReadWholeFile(FUZZ_ICON_PROGRAM), FUZZ_ICON_PROGRAM);
    return setupkit::ReadResources(image);
  }();
  return resources;
}

void CheckReplaced(const ResourceList& resources, common::ByteView ico) {
  const setupkit::Resource* group = nullptr;
  std::map<std::uint16_t, const setupkit::Resource*> icons;
  for (const setupkit::Resource& r : resources) {
    if (r.Type == setupkit::ResourceName::FromId(setupkit::kGroupIconType) && group == nullptr)
      group = &r;
    if (r.Type == setupkit::ResourceName::FromId(setupkit::kIconType) && r.Name.IsId)
      icons[r.Name.Id] = &r;
  }
  if (group == nullptr || group->Data.size() < 6)
    fuzz::Broken("no icon group after the replacement");
  const std::size_t count = setupkit::LoadU16(&ico[4]);
  if (setupkit::LoadU16(&group->Data[4]) != count || group->Data.size() != 6 + count * 14)
    fuzz::Broken("the icon group does not list the file's images");
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* fileEntry = &ico[6 + i * 16];
    const std::uint8_t* groupEntry = &group->Data[6 + i * 14];
    if (std::memcmp(fileEntry, groupEntry, 12) != 0)
      fuzz::Broken("an icon group entry differs from the file's");
    const auto icon = icons.find(setupkit::LoadU16(groupEntry + 12));
    const std::uint32_t bytes = setupkit::LoadU32(fileEntry + 8);
    const std::uint32_t offset = setupkit::LoadU32(fileEntry + 12);
    if (icon == icons.end() ||
        !std::equal(icon->second->Data.begin(), icon->second->Data.end(), ico.begin() + offset,
                    ico.begin() + offset + bytes) ||
        icon->second->Data.size() != bytes)
      fuzz::Broken("an image of the file is not stored under the id its group names");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const common::ByteView ico = fuzz::Bytes(data, size);
  try {
    setupkit::CheckIconFile(ico, "fuzz.ico");
  } catch (const setupkit::InputError&) {
    return 0;
  }
  ResourceList resources = ProgramResources();
  try {
    setupkit::ReplaceMainIcon(resources, ico, "fuzz.ico");
  } catch (const setupkit::InputError&) {
    return 0;  // no icon id left for so many images
  }
  CheckReplaced(resources, ico);
  return 0;
}
