/*
 * Maps case-folded payload paths to the caller's file entries; Find brings a path into the same
 * form, with backslashes and a leading one, before looking it up.
 */
#include "tools/setupkit/input/payload_index.h"

#include <algorithm>

namespace setupkit {

PayloadIndex::PayloadIndex(const std::vector<PayloadFile>& files, const CodePage& codePage)
    : codePage_(codePage) {
  // Pointers into `files` are kept, so that vector must outlive the index unchanged.
  for (const auto& file : files)
    byFoldedPath_.emplace(codePage.FoldCase(file.RelativePath), &file);
}

const PayloadFile* PayloadIndex::Find(std::string_view path) const {
  std::string normal(path);
  std::replace(normal.begin(), normal.end(), '/', '\\');
  if (!normal.starts_with('\\'))
    normal.insert(normal.begin(), '\\');
  const auto encoded = codePage_.FromUtf8(normal);
  if (!encoded)
    return nullptr;
  const auto found = byFoldedPath_.find(codePage_.FoldCase(*encoded));
  return found == byFoldedPath_.end() ? nullptr : found->second;
}

}  // namespace setupkit
