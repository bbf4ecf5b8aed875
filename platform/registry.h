#pragma once
// The product's entry in Windows' list of installed apps: a key below
// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall in the 32-bit view of the registry,
// where 32-bit installers register, whatever the system's own width.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The key's path below HKLM for the entry named `id`.
std::string UninstallEntryPath(const std::string& id);

struct RegistryValue {
  std::string Name;
  std::variant<std::wstring, std::uint32_t> Data;  // REG_SZ or REG_DWORD
};

// Creates the entry `id`, or opens the one there, and sets `values` in it. Raises SystemError
// naming the key and value that could not be written.
void WriteUninstallEntry(const std::string& id, const std::vector<RegistryValue>& values);

// The string value `name` of the entry `id`; nothing when the entry or the value is missing or is
// no string.
std::optional<std::wstring> ReadUninstallEntryString(const std::string& id,
                                                     const std::string& name);

// Deletes the entry `id` with its values; false when it was not there. Raises SystemError when it
// is there and cannot be deleted.
bool DeleteUninstallEntry(const std::string& id);

}  // namespace platform
