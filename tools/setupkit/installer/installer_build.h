#pragma once
// Building an installer: the payload, configuration, licence, uninstaller and backgrounds of a
// product description, written as resources into a copy of the stub.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/format/resource_packer.h"
#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/system/progress_bar.h"

namespace setupkit {

struct BuildInputs {
  std::filesystem::path Stub;
  std::filesystem::path Uninstaller;
  common::PackLimits Packing;  // how the package is compressed: whole, or in segments above a size
};

struct BuiltInstaller {
  std::uint64_t InstallerBytes = 0;
  std::vector<std::string> Warnings;
  std::size_t FileCount = 0;
  std::size_t ExcludedFiles = 0;  // payload files the exclude patterns left out
  std::uint64_t PackageBytes = 0;
  std::uint64_t CompressedPackageBytes = 0;
  // The payload files read, and the folders they and the empty ones lie in, the payload folder
  // first: what the installer was made from below the payload folder.
  std::vector<std::filesystem::path> PayloadInputs;
};

// Writes the installer to `output`. Checks every input before anything is written, and raises
// InputError naming the file and the reason for the first problem found; `output` is then left as
// it was. The same inputs give the same bytes. The payload's files are read one after the other
// as they are compressed, the compressed package goes to a temporary file beside `output`, and the
// installer is written from there in pieces: no payload, package or image is held whole.
BuiltInstaller BuildInstaller(const ProductDescription& description, const BuildInputs& inputs,
                              const std::filesystem::path& output, ProgressBar& progress);

}  // namespace setupkit
