#include "platform/file_writer.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/errors.h"

namespace platform {
namespace {

common::ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

FileWriter::FileWriter(const std::string& path) : FileWriter(path, CREATE_ALWAYS) {}

FileWriter::FileWriter(const std::string& path, unsigned long disposition)
    : path_(path),
      handle_(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE)
    ThrowLastError("cannot create " + path);
}

FileWriter::~FileWriter() {
  if (handle_ != INVALID_HANDLE_VALUE)
    CloseHandle(handle_);
}

void FileWriter::Write(common::ByteView bytes) {
  // WriteFile takes at most a DWORD at a time; a chunk well below that keeps every call small.
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes.size();) {
    const auto chunk = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr))
      ThrowLastError("cannot write " + path_);
    if (written == 0)  // a success that wrote nothing would never end
      throw SystemError("cannot write " + path_, ERROR_WRITE_FAULT);
    done += written;
  }
}

void FileWriter::Close() {
  if (!CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)))
    ThrowLastError("cannot write " + path_);
}

void WriteWholeFile(const std::string& path, common::ByteView bytes) {
  FileWriter file(path);
  file.Write(bytes);
  file.Close();
}

void WriteWholeFile(const std::string& path, std::string_view text) {
  WriteWholeFile(path, AsBytes(text));
}

void WriteNewFile(const std::string& path, std::string_view text) {
  FileWriter file(path, CREATE_NEW);
  file.Write(AsBytes(text));
  file.Close();
}

}  // namespace platform
