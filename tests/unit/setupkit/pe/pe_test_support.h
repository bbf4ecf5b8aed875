#pragma once
// Helpers of the PE reader's and writer's tests: sections by name, and damaged copies of a stub.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/unit/setupkit/test_files.h"
#include "tools/setupkit/pe/pe_image.h"

namespace setupkit::test {

inline const PeSection& SectionNamed(const PeImage& image, const std::string& name) {
  const auto& sections = image.sections();
  const auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const PeSection& s) { return s.Name == name; });
  if (found == sections.end())
    throw std::runtime_error("no section " + name);
  return *found;
}

// Applies `damage` to a copy of the 32-bit stub.
template <typename Damage>
common::Bytes Damaged(Damage damage) {
  common::Bytes bytes = ReadBytes(kStub32);
  damage(bytes);
  return bytes;
}

}  // namespace setupkit::test
