#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/setupkit/commands/commands.h"
#include "tools/setupkit/errors.h"
#include "tools/setupkit/installer/installer_file.h"
#include "tools/setupkit/system/file_io.h"
#include "tools/setupkit/system/utf8_path.h"

namespace setupkit {
namespace fs = std::filesystem;
namespace {

// The components of a relative path, split at backslashes that are no second byte of a
// double-byte character.
std::vector<std::string> SplitComponents(std::string_view path, const CodePage& codePage) {
  std::vector<std::string> parts(1);
  for (const std::string_view character : common::Characters(path, codePage.leadBytes())) {
    if (character == "\\")
      parts.emplace_back();
    else
      parts.back() += character;
  }
  return parts;
}

class Extractor {
 public:
  Extractor(const InstallerFile& installer, const CodePage& codePage, const fs::path& folder)
      : installer_(installer), codePage_(codePage), folder_(folder) {}

  // The place below the folder for `relative` (code-page bytes), with its folders created.
  // Every component is checked so that nothing lands outside the folder, and no existing link
  // inside it is followed.
  fs::path Place(std::string_view relative, const std::string& what) {
    std::vector<std::string> parts = SplitComponents(relative, codePage_);
    if (parts.size() < 2 || !parts.front().empty())
      Fail(what, relative, "is not a relative path");
    parts.erase(parts.begin());
    fs::path at = folder_;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string name =
          InstallerFile::Decode(codePage_, parts[i], installer_.name() + ": " + what);
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        Fail(what, relative, "has a component that would leave the folder");
      at /= PathFromUtf8(name);
      std::error_code error;
      const auto status = fs::symlink_status(at, error);
      if (fs::is_symlink(status))
        Fail(what, relative, "would be written through the symbolic link " + Utf8(at));
      if (i + 1 < parts.size() && !fs::exists(status)) {
        fs::create_directory(at, error);
        if (error)
          throw InputError(Utf8(at) + ": cannot create the folder: " + error.message());
      }
    }
    return at;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, std::string_view relative,
                         const std::string& reason) const {
    throw InputError(installer_.name() + ": " + what + " \"" + std::string(relative) + "\" " +
                     reason);
  }

  const InstallerFile& installer_;
  const CodePage& codePage_;
  fs::path folder_;
};

// Writes each file of the package where the extractor places it, as its data comes.
class FileWriter final : public common::PackageFileSink {
 public:
  explicit FileWriter(Extractor& extractor) : extractor_(extractor) {}
  void Begin(std::size_t, const common::PackageFileEntry& entry) override {
    file_.emplace(extractor_.Place(entry.RelativePath, "the file path"));
  }
  void Write(common::ByteView piece) override { file_->Write(piece); }
  void End() override {
    file_->Close();
    file_.reset();
  }

 private:
  Extractor& extractor_;
  std::optional<NewFile> file_;
};

}  // namespace

int RunExtract(const fs::path& path, const fs::path& folder,
               std::optional<unsigned> codePageNumber) {
  const InstallerFile installer(path);
  const CodePage codePage(installer.CodePageToRead(codePageNumber).Number);
  // The whole package is checked, to its checksum, before a file is written: a damaged installer
  // leaves nothing behind. The second pass writes each file as it is inflated.
  common::SkipFileData check;
  (void)installer.ReadPackage(codePage, check);

  std::error_code error;
  fs::create_directories(folder, error);
  if (error)
    throw InputError(Utf8(folder) + ": cannot create the folder: " + error.message());
  Extractor extractor(installer, codePage, folder);
  FileWriter writer(extractor);
  const common::StreamedPackage streamed = installer.ReadPackage(codePage, writer);
  const common::Package& package = streamed.Walked;
  // Icon files take the names the installer gives them: the record's number and ".ico".
  std::set<std::string> paths;
  for (const auto& file : package.Files)
    paths.insert(codePage.FoldCase(file.RelativePath));
  for (std::size_t i = 0; i < package.Shortcuts.size(); ++i) {
    if (package.Shortcuts[i].Icon.empty())
      continue;
    std::string name = "\\";  // built piece by piece: GCC 12 at -O3 warns falsely on "\\" + ...
    name += std::to_string(i + 1);
    name += ".ico";
    if (paths.contains(codePage.FoldCase(name))) {
      throw InputError(installer.name() + ": the icon file " + name.substr(1) + " of shortcut " +
                       std::to_string(i + 1) + " would replace the payload file of that name");
    }
    WriteWholeFile(extractor.Place(name, "the icon file"), package.Shortcuts[i].Icon);
  }
  return kExitSuccess;
}

}  // namespace setupkit
