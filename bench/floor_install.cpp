// floor_install DEST: the least an installer of this payload can do: inflate the package
// resource and write its files into DEST, creating their directories. Nothing else. It inflates
// with libdeflate's whole-buffer inflater, the fastest at hand, into one block: a floor for the
// time, not for the memory.
#include <libdeflate.h>
#include <windows.h>

#include <iostream>
#include <memory>

#include "common/format/installer_layout.h"
#include "common/format/package_reader.h"
#include "platform/code_page.h"
#include "platform/process_baseline.h"
#include "platform/resources.h"

namespace {

void WriteAll(const std::string& path, common::ByteView bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (file == INVALID_HANDLE_VALUE ||
      (!bytes.empty() &&
       !WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))) {
    throw std::runtime_error("cannot write " + path);
  }
  CloseHandle(file);
}

// Creates every directory on the way to `dir`, which ends in a backslash (ASCII paths).
void MakeDirectories(const std::string& dir) {
  for (std::size_t at = dir.find('\\', 3); at != std::string::npos; at = dir.find('\\', at + 1))
    CreateDirectoryA(dir.substr(0, at).c_str(), nullptr);
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* decompressor) const noexcept {
    libdeflate_free_decompressor(decompressor);
  }
};

common::Bytes Inflate(common::ByteView resource) {
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
      libdeflate_alloc_decompressor());
  common::Bytes payload(static_cast<std::size_t>(common::LoadInt32(resource.data())));
  if (!decompressor ||
      libdeflate_zlib_decompress(decompressor.get(), resource.data() + 4, resource.size() - 4,
                                 payload.data(), payload.size(), nullptr) != LIBDEFLATE_SUCCESS)
    throw std::runtime_error("cannot inflate the package");
  return payload;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::ProcessBaseline baseline;  // the same start as the installer
  if (argc != 2) {
    std::cerr << "usage: floor_install DEST\n";
    return 2;
  }
  try {
    const std::string dest = argv[1];
    const common::Bytes package = Inflate(platform::OpenResource(common::kPackageResource));
    common::PackageReader reader(package, platform::AnsiLeadBytes());
    const common::PackageHeader header = reader.ReadHeader();
    reader.ReadLaunchPath();
    reader.ReadProductTitle();
    std::string lastDir;
    for (const auto& entry : reader.ReadFileTable(header.FileCount)) {
      const std::string path = dest + entry.RelativePath;
      const std::string dir = path.substr(0, path.rfind('\\') + 1);
      if (dir != lastDir)
        MakeDirectories(dir);
      lastDir = dir;
      WriteAll(path, reader.ReadFileData(entry));
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "floor_install: " << error.what() << "\n";
    return 1;
  }
}
