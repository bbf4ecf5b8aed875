/*
 * Writes a whole buffer to a file and raises SystemError when any step fails. The public functions
 * differ in the disposition they hand to WriteBytes: CREATE_ALWAYS replaces an existing file,
 * CREATE_NEW fails if there is one. The share mode of 0 keeps others from opening the file until
 * it is closed.
 */
#include "platform/file_writer.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "platform/file_handle.h"

namespace platform {
namespace {

void WriteBytes(const std::string& path, common::ByteView bytes, DWORD disposition) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    ThrowLastError("cannot create " + path);
  // WriteFile takes at most a DWORD at a time; a chunk well below that keeps every call small.
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes.size();) {
    // For 2.5 GiB the chunks are 1, 1 and 0.5 GiB if each write is complete; a shorter write just
    // moves the next start.
    const auto chunk = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr))
      ThrowLastError("cannot write " + path);
    if (written == 0)  // a success that wrote nothing would never end
      throw SystemError("cannot write " + path, ERROR_WRITE_FAULT);
    done += written;
  }
  // Close gives up the handle even when it fails, so the destructor does not close it again during
  // the throw.
  if (!file.Close())
    ThrowLastError("cannot write " + path);
}

common::ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void WriteWholeFile(const std::string& path, common::ByteView bytes) {
  WriteBytes(path, bytes, CREATE_ALWAYS);
}

void WriteWholeFile(const std::string& path, std::string_view text) {
  WriteBytes(path, AsBytes(text), CREATE_ALWAYS);
}

void WriteNewFile(const std::string& path, std::string_view text) {
  WriteBytes(path, AsBytes(text), CREATE_NEW);
}

}  // namespace platform
