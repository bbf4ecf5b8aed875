#pragma once
// Scratch folders and files for the builder's tests.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/bytes/bytes.h"

namespace setupkit::test {

// A fresh folder below the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const noexcept { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes `contents` to `path`, creating its folders.
void WriteText(const std::filesystem::path& path, std::string_view contents);
void WriteBytes(const std::filesystem::path& path, common::ByteView contents);
common::Bytes ReadBytes(const std::filesystem::path& path);
std::string AsString(common::ByteView bytes);
// The markers of a JPEG file up to its first scan, without picture data: start of image, a JFIF
// segment, the frame header of kind `frameMarker` (0xC0 baseline, 0xC2 progressive, ...) stating
// `width` x `height`, then a scan header and the end of the image.
common::Bytes JpegFrame(std::uint8_t frameMarker, int width, int height);

inline const std::filesystem::path kStub32 = STUB32;
inline const std::filesystem::path kStub64 = STUB64;
inline const std::filesystem::path kStubSource = STUB_SOURCE;
inline const std::filesystem::path kSourceRoot = SOURCE_ROOT;

}  // namespace setupkit::test
