#pragma once
// Resource lists compared as the directory holds them: by type, name and language, whatever the
// order of the list.

#include <algorithm>
#include <tuple>

#include "tools/setupkit/pe/resource_tree.h"

namespace fuzz {

inline bool SameResources(setupkit::ResourceList a, setupkit::ResourceList b) {
  const auto key = [](const setupkit::Resource& r) { return std::tie(r.Type, r.Name, r.Language); };
  const auto byKey = [&](const setupkit::Resource& x, const setupkit::Resource& y) {
    return key(x) < key(y);
  };
  std::sort(a.begin(), a.end(), byKey);
  std::sort(b.begin(), b.end(), byKey);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](const setupkit::Resource& x, const setupkit::Resource& y) {
                      return key(x) == key(y) && x.CodePage == y.CodePage && x.Data == y.Data;
                    });
}

}  // namespace fuzz
