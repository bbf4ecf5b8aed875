#include "platform/process_facts.h"

#include <windows.h>


namespace platform {

std::string ModuleVersion() {
  const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
  const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const auto* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
  const DWORD size = found ? SizeofResource(nullptr, found) : 0;
  // VS_VERSIONINFO: three WORDs, the key L"VS_VERSION_INFO" and its padding, then the fixed
  // part, whose first DWORD is its signature.
  constexpr DWORD kFixedOffset = 40;
  if (bytes == nullptr || size < kFixedOffset + sizeof(VS_FIXEDFILEINFO))
    return "unknown";
  VS_FIXEDFILEINFO fixed;
  CopyMemory(&fixed, bytes + kFixedOffset, sizeof fixed);
  if (fixed.dwSignature != 0xFEEF04BD)
    return "unknown";
  return std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
         std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." +
         std::to_string(LOWORD(fixed.dwFileVersionLS));
}

unsigned AnsiCodePage() {
  return GetACP();
}

}  // namespace platform
