/*
 * Creates and removes scratch folders and reads and writes whole files for the tests, throwing
 * std::runtime_error when a file or folder cannot be used. WriteBytes goes through AsString and
 * WriteText, so text and binary contents reach the disk unchanged by the same path.
 */
#include "tests/unit/setupkit/test_files.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace setupkit::test {

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and path_ is
  // taken from it only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "setupkit-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;  // a test's leftovers in /tmp must not fail the test
  std::filesystem::remove_all(path_, ignored);
}

void WriteText(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // A failed open leaves the stream in an error state as well, so this one check covers it.
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

void WriteBytes(const std::filesystem::path& path, common::ByteView contents) {
  WriteText(path, AsString(contents));
}

common::Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string());
  // The stream-buffer iterators take every byte as it is, where formatted reading would skip
  // whitespace. An empty file gives empty bytes.
  return common::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string AsString(common::ByteView bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// JPEG stores 16-bit numbers high byte first, and the height before the width: a width of 300
// becomes 1, 44. Bits above the lowest 16 are lost. Each segment's length counts its own two bytes
// but not the marker, hence 11 for a frame header with 9 bytes after the length.
common::Bytes JpegFrame(std::uint8_t frameMarker, int width, int height) {
  const auto high = [](int value) { return static_cast<std::uint8_t>(value >> 8); };
  const auto low = [](int value) { return static_cast<std::uint8_t>(value); };
  return {0xFF,        0xD8,  // start of image
          0xFF,        0xE0,        0,          16, 'J', 'F',
          'I',         'F',         0,          1,  1,   0,
          0,           1,           0,          1,  0,   0,  // JFIF
          0xFF,        frameMarker, 0,          11, 8,   high(height),
          low(height), high(width), low(width), 1,  1,   0x11,
          0,  // one component
          0xFF,        0xDA,        0,          8,  1,   1,
          0,           0,           63,         0,  // scan header
          0xFF,        0xD9};                       // end of image
}

}  // namespace setupkit::test
