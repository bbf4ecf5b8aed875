// The uninstaller's list reader on any text. It has no error: every text is a list. Its entries
// written as a list text and read again must come back the same, and no entry holds a line end.

#include <algorithm>

#include "common/format/manifest_list.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> entries = common::ParseManifestList(fuzz::Text(data, size));
  for (const std::string& entry : entries) {
    if (std::any_of(entry.begin(), entry.end(), [](char c) { return c == '\r' || c == '\n'; }))
      fuzz::Broken("an entry holds a line end");
  }
  if (common::ParseManifestList(common::ManifestListText(entries)) != entries)
    fuzz::Broken("entries written and read again differ");
  return 0;
}
