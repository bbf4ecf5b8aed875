// setupkit's PE reading and resource section writing on any bytes. An image and its resources
// are read, or an InputError says why not; resources read are written into a rebuilt image,
// which must read again as a well-formed image with the same resources. The rebuild may refuse
// with an InputError (an image it cannot rewrite), never otherwise.

#include "fuzz/fuzz_input.h"
#include "fuzz/resources_compare.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setupkit;
  common::Bytes rebuilt;
  ResourceList resources;
  try {
    const PeImage image(common::Bytes(data, data + size), "fuzz.exe");
    resources = ReadResources(image);
    rebuilt = ReplaceResourceSection(image, resources);
  } catch (const InputError&) {
    return 0;
  }
  try {
    const PeImage again(std::move(rebuilt), "rebuilt.exe");
    if (!fuzz::SameResources(ReadResources(again), resources))
      fuzz::Broken("the rebuilt image holds other resources");
  } catch (const InputError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    fuzz::Broken("the rebuilt image does not read again");
  }
  return 0;
}
