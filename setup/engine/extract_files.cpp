#include "setup/engine/extract_files.h"

#include <unordered_set>

#include "common/texts/localized_texts.h"
#include "platform/directories.h"
#include "platform/file_writer.h"

namespace setup {
namespace {

// Directories of the run that are known to exist, so that the files of one directory ask the
// system about it once.
class KnownDirectories {
 public:
  // Whether `dir` exists, creating it with its parents when it does not; `created` tells whether
  // this call created it.
  bool Ensure(const std::string& dir, bool& created) {
    created = false;
    if (known_.contains(dir))
      return true;
    const platform::DirectoryOutcome outcome = platform::EnsureDirectory(dir);
    if (outcome == platform::DirectoryOutcome::Failed)
      return false;
    created = outcome == platform::DirectoryOutcome::Created;
    known_.insert(dir);
    return true;
  }

 private:
  std::unordered_set<std::string> known_;
};

void ShowDirectoryError(RunContext& run) {
  if (const auto text = common::LocalizedText(common::TextId::DirectoryError, run.Language))
    run.View.ShowDirectoryError(std::string(*text));
}

}  // namespace

void ExtractFiles(common::PackageReader& package, std::span<const common::PackageFileEntry> files,
                  RunContext& run) {
  KnownDirectories directories;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const common::PackageFileEntry& entry = files[i];
    const common::PathParts parts =
        common::SplitPath(run.DestDir + entry.RelativePath, run.LeadBytes);
    bool created = false;
    if (!directories.Ensure(parts.Directory, created)) {
      ShowDirectoryError(run);
      // The rest of the file data is passed over, so that the shortcuts are read where they are.
      package.SkipFileData(files.subspan(i));
      return;
    }
    if (created)
      run.Lists.CreatedDirs.push_back(parts.Directory);
    const std::string path = parts.Directory + parts.Name;
    platform::WriteWholeFile(path, package.ReadFileData(entry));
    run.Progress.Step();
    run.View.ProcessPendingMessages();
    run.Lists.InstalledFiles.push_back(path);
  }
}

}  // namespace setup
