#include "common/format/package_reach.h"

#include <algorithm>
#include <vector>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "common/format/installer_layout.h"
#include "common/format/package_reader.h"
#include "common/paths/path_length_limits.h"

namespace common {
namespace {

std::size_t CharacterCount(std::string_view text, const LeadByteSet& leadBytes) {
  const Characters characters(text, leadBytes);
  return static_cast<std::size_t>(std::ranges::distance(characters.begin(), characters.end()));
}

}  // namespace

InstallReach ReachOfFiles(std::span<const std::string> relativePaths,
                          const LeadByteSet& leadBytes) {
  InstallReach reach;
  // The manifests lie in the destination itself, the longest of them "\UninstFile.txt".
  reach.LongestFile = 1 + std::string_view(kInstalledFilesManifest).size();
  for (const std::string& path : relativePaths) {
    reach.LongestFile = std::max(reach.LongestFile, CharacterCount(path, leadBytes));
    reach.LongestDirectory = std::max(reach.LongestDirectory,
                                      CharacterCount(ParentDirectory(path, leadBytes), leadBytes));
  }
  return reach;
}

InstallReach ReachOfPackage(ByteView compressedPackage, const LeadByteSet& leadBytes) {
  // FileCount, the header's third value, tells how much of the front to inflate. The reader
  // checks it against what follows, so it is taken here without the reader: a negative count is
  // the reader's error below, and one too large for the package leaves the front short, which
  // the reader reports as a package cut short.
  const Bytes header = UnpackResourceFront(compressedPackage, kPackageHeaderSize);
  if (header.size() < kPackageHeaderSize)
    throw ReadError("read error: the package is shorter than its header");
  const std::int32_t fileCount = LoadInt32(header.data() + 8);
  const std::size_t tableSize =
      fileCount > 0 ? static_cast<std::size_t>(fileCount) * kFileEntrySize : 0;
  const Bytes front =
      UnpackResourceFront(compressedPackage, kPackageHeaderSize + 2 * kNameFieldSize + tableSize);
  PackageReader reader(front, leadBytes);
  (void)reader.ReadHeader();
  (void)reader.ReadLaunchPath();    // read past: only the file table matters here
  (void)reader.ReadProductTitle();  // read past as well
  std::vector<std::string> paths;
  for (PackageFileEntry& entry : reader.ReadFileTable(fileCount))
    paths.push_back(std::move(entry.RelativePath));
  return ReachOfFiles(paths, leadBytes);
}

bool DestinationLeavesRoom(std::string_view destDir, const InstallReach& reach,
                           const LeadByteSet& leadBytes) {
  const std::size_t dest = CharacterCount(destDir, leadBytes);
  return !ExceededAnsiLimit(dest + reach.LongestFile, dest + reach.LongestDirectory);
}

}  // namespace common
