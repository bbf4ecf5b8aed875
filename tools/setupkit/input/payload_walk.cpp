/*
 * Lists the payload folder recursively as the installer will hold it, refusing what Windows could
 * not take. WalkPayload runs one Walker, whose Folder method sorts each folder's entries, drops
 * the excluded ones, checks the names and then records files or descends. Unusable names are
 * gathered and reported together at the end, while links, special files, case clashes and read
 * errors stop the walk at once.
 */
#include "tools/setupkit/input/payload_walk.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/input/windows_name.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

// Good for a single Walk, which moves the result out. The root, code page and exclude list are
// held by reference and must outlive it.
class Walker {
 public:
  Walker(const fs::path& root, const CodePage& codePage, const ExcludeList& exclude)
      : root_(root), codePage_(codePage), exclude_(exclude) {}

  PayloadWalk Walk() {
    std::error_code error;
    // symlink_status does not follow links, so a root that is itself a link is refused as well.
    const auto status = fs::symlink_status(root_, error);
    if (error || !fs::is_directory(status))
      throw InputError(Utf8(root_) + ": the payload folder does not exist or is no folder");
    Folder(root_, "", "");
    // Runs after the whole walk so that one error covers all the bad names, and before the test
    // for no files, so that a folder with nothing but bad names is told about those.
    RefuseBadNames();
    if (walk_.Files.empty())
      throw InputError(Utf8(root_) + ": the payload folder holds no file");
    return std::move(walk_);
  }

 private:
  [[noreturn]] void Fail(const fs::path& path, const std::string& reason) const {
    throw InputError(Utf8(path) + ": " + reason);
  }

  // `display` is the path in UTF-8 with '/' and `relative` the one in the code page with a leading
  // backslash: "bin/app.exe" beside "\bin\app.exe". Both are empty for the root.
  void Folder(const fs::path& folder, const std::string& display, const std::string& relative) {
    // Each entry with its name as UTF-8, and sorted by that: the same order from the raw bytes
    // of POSIX names and the UTF-16 of Windows names.
    std::vector<std::pair<std::string, fs::path>> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      entries.emplace_back(Utf8(it->path().filename()), it->path());
    // An error in opening the folder or in stepping through it ends the loop above, so this one
    // test catches both and no partial listing is used.
    if (error)
      Fail(folder, "cannot list the folder: " + error.message());
    std::sort(entries.begin(), entries.end());
    // Entries are counted before any exclusion, so a folder whose entries are all excluded is not
    // recorded as empty.
    if (entries.empty() && !display.empty())
      walk_.EmptyFolders.push_back(display);

    for (const auto& [name, entry] : entries) {
      const std::string childDisplay = display.empty() ? name : display + "/" + name;
      // Exclusion comes before the other checks, so an excluded entry may have a bad name or be a
      // link without stopping the build.
      if (exclude_.Excludes(childDisplay)) {
        walk_.ExcludedFiles += FilesIn(entry);
        continue;
      }
      if (const auto problem = WindowsNameProblem(name)) {
        // A folder with a bad name is not entered, so names below it are not reported until it is
        // renamed.
        badNames_.push_back(Utf8(entry) + ": the name cannot be used on Windows: " + *problem);
        continue;
      }
      const auto encoded = codePage_.FromUtf8(name);
      if (!encoded) {
        // The fault, where one is found, gives the exact character; otherwise the message falls
        // back to naming the code page.
        const auto fault = codePage_.FindFault(name);
        badNames_.push_back(Utf8(entry) + ": the name holds " +
                            (fault ? codePage_.Describe(*fault) + " (character " +
                                         std::to_string(fault->Index) + ")"
                                   : "text that code page " + std::to_string(codePage_.number()) +
                                         " cannot represent"));
        continue;
      }
      const std::string childRelative = relative + "\\" + *encoded;
      // The whole relative path is the key, so equal names in different folders do not clash, but
      // "Readme.txt" and "README.TXT" in one folder do. A failed emplace leaves the earlier entry
      // in place, which gives the error its other path.
      const auto [previous, added] = seen_.emplace(codePage_.FoldCase(childRelative), childDisplay);
      if (!added) {
        Fail(entry, "it is the same file on Windows as " + previous->second +
                        " (Windows does not tell upper from lower case)");
      }

      // The type is read without following links; otherwise a link would pass for the file or
      // folder it points to.
      const auto status = fs::symlink_status(entry, error);
      if (error)
        Fail(entry, "cannot read its type: " + error.message());
      if (fs::is_symlink(status))
        Fail(entry, "symbolic links are refused in the payload; copy the file or folder instead");
      if (fs::is_directory(status)) {
        Folder(entry, childDisplay, childRelative);
      } else if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(entry, error);
        if (error)
          Fail(entry, "cannot read its size: " + error.message());
        // Files are thus added in name order within each folder, with a subfolder's files at the
        // place of its name.
        walk_.Files.push_back({entry, childDisplay, childRelative, size});
      } else {
        Fail(entry, "special files (devices, pipes, sockets) are refused in the payload");
      }
    }
  }

  // How many files an excluded entry leaves out: itself, or every file below a folder.
  std::size_t FilesIn(const fs::path& entry) const {
    std::error_code error;
    // A link counts as one entry, even one to a folder, and is not followed.
    if (!fs::is_directory(fs::symlink_status(entry, error)))
      return 1;
    std::size_t count = 0;
    for (fs::recursive_directory_iterator it(entry, error), end; !error && it != end;
         it.increment(error)) {
      if (!it->is_directory(error))
        ++count;
    }
    if (error)
      Fail(entry, "cannot list the excluded folder: " + error.message());
    return count;
  }

  // Names at most kMaxListedNames entries and gives the number of the others, so a large folder
  // does not flood the message.
  void RefuseBadNames() const {
    if (badNames_.empty())
      return;
    const std::size_t count = badNames_.size();
    std::string message =
        Utf8(root_) + ": " + std::to_string(count) + (count == 1 ? " name" : " names") +
        " in the payload folder cannot be used on Windows or in code page " +
        std::to_string(codePage_.number()) + " (rename, or leave out with exclude):";
    for (std::size_t i = 0; i < std::min(count, kMaxListedNames); ++i)
      message += "\n  " + badNames_[i];
    if (count > kMaxListedNames)
      message += "\n  ... and " + std::to_string(count - kMaxListedNames) + " more";
    throw InputError(message);
  }

  const fs::path& root_;
  const CodePage& codePage_;
  const ExcludeList& exclude_;
  PayloadWalk walk_;
  std::vector<std::string> badNames_;        // "path: reason", in walk order
  std::map<std::string, std::string> seen_;  // folded relative path -> display path
};

}  // namespace

PayloadWalk WalkPayload(const fs::path& root, const CodePage& codePage,
                        const ExcludeList& exclude) {
  return Walker(root, codePage, exclude).Walk();
}

}  // namespace setupkit
