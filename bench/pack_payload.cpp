// pack_payload FOLDER OUT_DIR [UNINSTALLER]: writes the payload resources of an installer for
// FOLDER into OUT_DIR: package.bin (resource 20003) and uninstaller.bin (resource 20001: the file
// UNINSTALLER, or a small stand-in without it), both as CompressedResources, and extra.bin
// (resource 20005) with their checksums, as setupkit writes it into every build. Files are taken
// in the order of their sorted paths.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/package_writer.h"

namespace {

namespace fs = std::filesystem;

common::Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const common::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

// "sub/dir/name" as the package's relative path "\sub\dir\name".
std::string RelativePath(const fs::path& root, const fs::path& file) {
  std::string path = "\\" + fs::relative(file, root).generic_string();
  std::ranges::replace(path, '/', '\\');
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: pack_payload FOLDER OUT_DIR [UNINSTALLER]\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path out = argv[2];
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file())
        files.push_back(entry.path());
    }
    std::ranges::sort(files);
    std::vector<common::Bytes> data;
    data.reserve(files.size());
    common::PackageContents contents;
    contents.ProductTitle = "Bench";
    for (const auto& file : files) {
      data.push_back(ReadFile(file));
      contents.Files.push_back({RelativePath(root, file), data.back()});
    }
    const common::Bytes package = common::WritePackage(contents);
    const common::Bytes storedPackage = common::PackResource(package);
    WriteFile(out / "package.bin", storedPackage);
    const std::string standIn = "MZ uninstaller stand-in";
    const common::Bytes uninstaller =
        argc == 4 ? ReadFile(argv[3]) : common::Bytes(standIn.begin(), standIn.end());
    const common::Bytes storedUninstaller = common::PackResource(uninstaller);
    WriteFile(out / "uninstaller.bin", storedUninstaller);
    WriteFile(out / "extra.bin",
              common::WriteExtraRecord(
                  {.Checksums = std::vector{
                       common::ChecksumOf(common::kUninstallerResource, storedUninstaller),
                       common::ChecksumOf(common::kPackageResource, storedPackage)}}));
    std::cout << "package: " << files.size() << " files, " << package.size() << " bytes\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "pack_payload: " << error.what() << "\n";
    return 1;
  }
}
