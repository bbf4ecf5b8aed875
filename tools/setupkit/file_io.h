#pragma once
// Whole-file reading and writing with errors that name the file and the system's reason.

#include <filesystem>

#include "common/bytes.h"

namespace setupkit {

common::Bytes ReadWholeFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it into place, so that `path`
// either gets the complete contents or is left as it was.
void WriteFileAtomically(const std::filesystem::path& path, common::ByteView bytes);

// Writes `bytes` to `path`, creating or replacing it.
void WriteWholeFile(const std::filesystem::path& path, common::ByteView bytes);

}  // namespace setupkit
