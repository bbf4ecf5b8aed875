#pragma once
// Building an installer: the payload, configuration, licence, uninstaller and backgrounds of a
// product description, written as resources into a copy of the stub.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"
#include "tools/setupkit/input/product_description.h"
#include "tools/setupkit/system/progress_bar.h"

namespace setupkit {

struct BuildInputs {
  std::filesystem::path Stub;
  std::filesystem::path Uninstaller;
};

struct BuiltInstaller {
  common::Bytes Executable;
  std::vector<std::string> Warnings;
  std::size_t FileCount = 0;
  std::size_t ExcludedFiles = 0;  // payload files the exclude patterns left out
  std::uint64_t PackageBytes = 0;
  std::uint64_t CompressedPackageBytes = 0;
};

// Checks every input before anything is written, and raises InputError naming the file and the
// reason for the first problem found. The same inputs give the same bytes.
BuiltInstaller BuildInstaller(const ProductDescription& description, const BuildInputs& inputs,
                              ProgressBar& progress);

}  // namespace setupkit
