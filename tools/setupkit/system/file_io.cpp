// What the file functions of both systems share.
#include "tools/setupkit/system/file_io.h"

namespace setupkit {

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
