#include "tools/setupkit/pe/import_table.h"

#include <algorithm>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/little_endian.h"

namespace setupkit {
namespace {

constexpr std::uint32_t kDescriptorSize = 20;
constexpr std::uint32_t kNameField = 12;

// The NUL-ended string at `rva`, which must end within its section's bytes in the file.
std::string NameAt(const PeImage& image, std::uint32_t rva) {
  const int index = image.SectionOf(rva);
  if (index < 0)
    image.AtRva(rva, 1, "an imported DLL's name");  // raises: in no section
  const PeSection& section = image.sections()[static_cast<std::size_t>(index)];
  const std::uint32_t within = rva - section.VirtualAddress;
  const std::uint32_t room = within < section.SizeOfRawData ? section.SizeOfRawData - within : 0;
  const common::ByteView bytes = image.AtRva(rva, room, "an imported DLL's name");
  const auto end = std::ranges::find(bytes, std::uint8_t{0});
  if (end == bytes.end())
    throw InputError(image.fileName() + ": the imported DLL's name at address " +
                     std::to_string(rva) + " has no end within its section");
  return std::string(bytes.begin(), end);
}

}  // namespace

std::vector<std::string> ImportedDllNames(const PeImage& image) {
  std::vector<std::string> names;
  if (image.directoryCount() <= kImportDirectory)
    return names;
  const DataDirectory directory = image.directory(kImportDirectory);
  if (directory.VirtualAddress == 0)
    return names;
  // The table ends with a descriptor of zeros; the directory's size is not relied on, as the
  // system's loader does not rely on it either. Each further descriptor must still lie in the
  // file, which bounds the walk.
  for (std::uint64_t rva = directory.VirtualAddress;; rva += kDescriptorSize) {
    if (rva + kDescriptorSize > kAddressSpaceEnd)
      throw InputError(image.fileName() + ": the import table runs past the address space");
    const common::ByteView descriptor =
        image.AtRva(static_cast<std::uint32_t>(rva), kDescriptorSize, "an import descriptor");
    if (std::ranges::all_of(descriptor, [](std::uint8_t b) { return b == 0; }))
      return names;
    names.push_back(NameAt(image, LoadU32(descriptor.data() + kNameField)));
  }
}

}  // namespace setupkit
