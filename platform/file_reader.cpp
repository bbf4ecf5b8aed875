/*
 * Reads a file into a string sized from the length the system reports, then cuts the string to the
 * bytes that arrived. The share mode admits other readers only, so opening fails while another
 * process has the file open for writing.
 */
#include "platform/file_reader.h"

#include <windows.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/file_handle.h"

namespace platform {

std::string ReadWholeFile(const std::string& path) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    ThrowLastError("cannot open " + path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size))
    ThrowLastError("cannot read " + path);
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    // At most 1 MiB per call: 2.5 MiB takes at least three reads.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr))
      ThrowLastError("cannot read " + path);
    if (read == 0)
      break;  // the file shrank while we read it
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace platform
