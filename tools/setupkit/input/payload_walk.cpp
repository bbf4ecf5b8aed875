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

class Walker {
 public:
  Walker(const fs::path& root, const CodePage& codePage) : root_(root), codePage_(codePage) {}

  PayloadWalk Walk() {
    std::error_code error;
    const auto status = fs::symlink_status(root_, error);
    if (error || !fs::is_directory(status))
      throw InputError(Utf8(root_) + ": the payload folder does not exist or is no folder");
    Folder(root_, "", "");
    if (walk_.Files.empty())
      throw InputError(Utf8(root_) + ": the payload folder holds no file");
    return std::move(walk_);
  }

 private:
  [[noreturn]] void Fail(const fs::path& path, const std::string& reason) const {
    throw InputError(Utf8(path) + ": " + reason);
  }

  void Folder(const fs::path& folder, const std::string& display, const std::string& relative) {
    // Each entry with its name as UTF-8, and sorted by that: the same order from the raw bytes
    // of POSIX names and the UTF-16 of Windows names.
    std::vector<std::pair<std::string, fs::path>> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      entries.emplace_back(Utf8(it->path().filename()), it->path());
    if (error)
      Fail(folder, "cannot list the folder: " + error.message());
    std::sort(entries.begin(), entries.end());
    if (entries.empty() && !display.empty())
      walk_.EmptyFolders.push_back(display);

    for (const auto& [name, entry] : entries) {
      if (const auto problem = WindowsNameProblem(name))
        Fail(entry, "the name cannot be used on Windows: " + *problem);
      const auto encoded = codePage_.FromUtf8(name);
      if (!encoded) {
        Fail(entry, "the name is no UTF-8 text that code page " +
                        std::to_string(codePage_.number()) + " can represent");
      }
      const std::string childDisplay = display.empty() ? name : display + "/" + name;
      const std::string childRelative = relative + "\\" + *encoded;
      const auto [previous, added] = seen_.emplace(codePage_.FoldCase(childRelative), childDisplay);
      if (!added) {
        Fail(entry, "it is the same file on Windows as " + previous->second +
                        " (Windows does not tell upper from lower case)");
      }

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
        walk_.Files.push_back({entry, childDisplay, childRelative, size});
      } else {
        Fail(entry, "special files (devices, pipes, sockets) are refused in the payload");
      }
    }
  }

  const fs::path& root_;
  const CodePage& codePage_;
  PayloadWalk walk_;
  std::map<std::string, std::string> seen_;  // folded relative path -> display path
};

}  // namespace

PayloadWalk WalkPayload(const fs::path& root, const CodePage& codePage) {
  return Walker(root, codePage).Walk();
}

}  // namespace setupkit
