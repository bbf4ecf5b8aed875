#include "setup/engine/extract_files.h"

#include <unordered_set>

#include "common/texts/window_texts.h"
#include "platform/directories.h"
#include "platform/file_writer.h"
#include "setup/engine/install_error.h"

namespace setup {
namespace {

// Within a file, the window processes its messages after each of these many bytes written.
constexpr std::size_t kMessagePassBytes = std::size_t{1} << 20;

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

// Shows the directory error of the run's language and stops the run: the files written so far
// keep their manifests, and the run ends as failed.
[[noreturn]] void StopOnDirectoryError(const std::string& dir, RunContext& run) {
  const auto text = run.Texts.Text(common::TextRole::DirectoryError, run.Language);
  const std::string message = text ? *text : "Error when create directory";
  run.Log.Line("cannot create the directory " + dir + ": " + message);
  if (text)
    run.View.ShowDirectoryError(message);
  throw InstallError(FailureKind::WriteError, message, true);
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
    if (!directories.Ensure(parts.Directory, created))
      StopOnDirectoryError(parts.Directory, run);
    if (created) {
      run.Lists.CreatedDirs.push_back(parts.Directory);
      run.Log.Line("directory made: " + parts.Directory);
    }
    const std::string path = parts.Directory + parts.Name;
    platform::FileWriter file(path);
    std::size_t written = 0;
    package.ReadFileData(entry, [&](common::ByteView piece) {
      file.Write(piece);
      // A large file arrives in many pieces: the window stays responsive while it is written.
      const std::size_t before = written;
      written += piece.size();
      if (before / kMessagePassBytes != written / kMessagePassBytes &&
          written != static_cast<std::size_t>(entry.Size))
        run.View.ProcessPendingMessages();
    });
    file.Close();
    run.BytesWritten += written;
    run.Log.Line("file written: " + path + " (" + std::to_string(written) + " bytes)");
    run.Progress.Step();
    run.View.ProcessPendingMessages();
    run.Lists.InstalledFiles.push_back(path);
  }
}

}  // namespace setup
