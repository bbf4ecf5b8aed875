// What the file functions of both systems share.
#include "tools/setupkit/system/file_io.h"

#include <functional>

namespace setupkit {

common::Bytes ReadWholeFile(const std::filesystem::path& path) {
  common::Bytes out;
  ReadFileInPieces(
      path, [&](common::ByteView piece) { out.insert(out.end(), piece.begin(), piece.end()); });
  return out;
}

void MappedFile::Release(common::ByteView range) const noexcept {
  const auto inside = [&](const std::uint8_t* at) {
    return std::less_equal<>()(bytes_.data(), at) &&
           std::less_equal<>()(at, bytes_.data() + bytes_.size());
  };
  if (range.empty() || !inside(range.data()) || !inside(range.data() + range.size()))
    return;  // memory of another kind: a copy must not be dropped
  DropPages(range);
}

void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes) {
  NewFile file(path);
  file.Write(bytes);
  file.Close();
}

void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace setupkit
