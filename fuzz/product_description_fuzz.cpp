// The product description on any text: a description, or an InputError that names the file.

#include "fuzz/fuzz_input.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/product_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const setupkit::ProductDescription description =
        setupkit::ReadProductDescriptionText(fuzz::Text(data, size), "/fuzz/product.toml");
    if (description.Payload.empty())
      fuzz::Broken("a description without its payload folder");
  } catch (const setupkit::InputError&) {
  }
  return 0;
}
