// What the file functions of both systems share.
#include "tools/setupkit/system/file_io.h"

namespace setupkit {

void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace setupkit
