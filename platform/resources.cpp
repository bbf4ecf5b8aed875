/*
 * Finds RCDATA resources by number and returns a view of their bytes without copying them.
 */
#include "platform/resources.h"

#include <windows.h>

#include <string>

#include "platform/errors.h"

namespace platform {
namespace {

HRSRC FindRcData(int id) {
  // The null module means the file the process was started from, so code in a DLL would search the
  // program's resources, not its own.
  return FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
}

}  // namespace

common::ByteView OpenResource(int id) {
  const HRSRC found = FindRcData(id);
  if (found == nullptr) {
    throw ResourceNotFoundError("resource " + std::to_string(id) +
                                " (RCDATA) not found in the program");
  }
  const HGLOBAL loaded = LoadResource(nullptr, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr)
    ThrowLastError("cannot load resource " + std::to_string(id));
  return {static_cast<const std::uint8_t*>(data), SizeofResource(nullptr, found)};
}

bool ResourceExists(int id) {
  return FindRcData(id) != nullptr;
}

}  // namespace platform
