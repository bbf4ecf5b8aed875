#include "tools/setupkit/input/package_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace setupkit {
namespace {

// A file directly in the payload folder is a group of its own: its whole display path.
std::string_view GroupOf(const PayloadFile& file) {
  const std::string_view display = file.Display;
  return display.substr(0, display.find('/'));
}

struct Group {
  std::size_t First = 0;  // the walk's files [First, End) are the group's
  std::size_t End = 0;
  std::uint64_t Bytes = 0;

  std::uint64_t Files() const { return End - First; }
};

// Compares bytes per file exactly, the same on every machine: by the whole bytes per file,
// then by the remainders, r/m < s/n exactly when r·n < s·m (each factor is below a file count,
// which the package holds in 32 bits, so neither product overflows).
bool FewerBytesPerFile(const Group& a, const Group& b) {
  const std::uint64_t wholeA = a.Bytes / a.Files(), wholeB = b.Bytes / b.Files();
  if (wholeA != wholeB)
    return wholeA < wholeB;
  return a.Bytes % a.Files() * b.Files() < b.Bytes % b.Files() * a.Files();
}

}  // namespace

void OrderGroupsByBytesPerFile(std::vector<PayloadFile>& files) {
  // The walk lists each group's files together: it walks a folder whole where its name sorts.
  std::vector<Group> groups;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (groups.empty() || GroupOf(files[i]) != GroupOf(files[groups.back().First]))
      groups.push_back({i, i, 0});
    groups.back().End = i + 1;
    groups.back().Bytes += files[i].Size;
  }
  std::stable_sort(groups.begin(), groups.end(), FewerBytesPerFile);
  std::vector<PayloadFile> ordered;
  ordered.reserve(files.size());
  for (const Group& group : groups) {
    for (std::size_t i = group.First; i < group.End; ++i)
      ordered.push_back(std::move(files[i]));
  }
  files = std::move(ordered);
}

}  // namespace setupkit
