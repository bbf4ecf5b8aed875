#include "platform/errors.h"

#include <windows.h>

namespace platform {

std::string SystemMessage(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  std::string text = length != 0 ? std::string(buffer, length) : "error " + std::to_string(code);
  if (buffer != nullptr)
    LocalFree(buffer);
  // Strips the ending so the text fits into a longer message: "Access is denied.\r\n" becomes
  // "Access is denied".
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

SystemError::SystemError(std::string_view what, unsigned long code)
    : common::Error(std::string(what) + ": " + SystemMessage(code)), code_(code) {}

void ThrowLastError(std::string_view what) {
  throw SystemError(what, GetLastError());
}

}  // namespace platform
