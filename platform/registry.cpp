/*
 * Writes, reads and deletes one subkey of the Uninstall key in HKLM. Writing, reading and deleting
 * all ask for the 32-bit view, so an entry written here is found again by the other two. Writing
 * and deleting raise SystemError with the system's code, while reading turns a failed registry
 * call into an empty result. Nothing is kept between calls: each opens its own key, and KeyHandle
 * closes it on return or throw.
 */
#include "platform/registry.h"

#include <windows.h>

#include <utility>

#include "platform/errors.h"

namespace platform {
namespace {

// Ends in a backslash because the entry's id is appended directly.
constexpr char kUninstallRoot[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Owns an open registry key and closes it once.
class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    if (key_ != nullptr)
      RegCloseKey(key_);
  }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  // Gives the registry API the address to fill. A key already held would be overwritten without
  // being closed, so use it once per handle.
  HKEY* out() noexcept { return &key_; }
  HKEY get() const noexcept { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Each char becomes one wchar_t with no code page involved, which is right for ASCII only.
std::wstring Wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

std::string UninstallEntryPath(const std::string& id) {
  return kUninstallRoot + id;
}

void WriteUninstallEntry(const std::string& id, const std::vector<RegistryValue>& values) {
  const std::string path = UninstallEntryPath(id);
  KeyHandle key;
  const LONG created =
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, key.out(), nullptr);
  if (created != ERROR_SUCCESS)
    throw SystemError("cannot create the registry key HKLM\\" + path, static_cast<DWORD>(created));
  // Values are set one by one with no rollback: when one fails, the key and the values before it
  // stay. Values already in the key but not listed stay too.
  for (const RegistryValue& value : values) {
    const std::wstring name = Wide(value.Name);
    LONG written = ERROR_SUCCESS;
    if (const auto* text = std::get_if<std::wstring>(&value.Data)) {
      // The size is in bytes and counts the terminator: "abc" gives (3 + 1) * 2 = 8.
      written = RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text->c_str()),
                               static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
    } else {
      const DWORD number = std::get<std::uint32_t>(value.Data);
      written = RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    if (written != ERROR_SUCCESS) {
      throw SystemError("cannot write the value " + value.Name + " of HKLM\\" + path,
                        static_cast<DWORD>(written));
    }
  }
}

std::optional<std::wstring> ReadUninstallEntryString(const std::string& id,
                                                     const std::string& name) {
  KeyHandle key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallEntryPath(id).c_str(), 0,
                    KEY_QUERY_VALUE | KEY_WOW64_32KEY, key.out()) != ERROR_SUCCESS)
    return std::nullopt;
  const std::wstring wideName = Wide(name);
  DWORD type = 0;
  DWORD size = 0;
  // With no data buffer this call only reports the type and the size in bytes.
  if (RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  // One character more than reported: 10 bytes give 6 characters, a buffer of 12 bytes. A value
  // that has outgrown it by the second query makes that query fail, and the result is nothing.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  DWORD read = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(text.data()), &read) != ERROR_SUCCESS)
    return std::nullopt;
  // The stored string may or may not end with its terminator.
  text.resize(read / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0')
    text.pop_back();
  return text;
}

bool DeleteUninstallEntry(const std::string& id) {
  const std::string path = UninstallEntryPath(id);
  KeyHandle parent;
  const LONG opened = RegOpenKeyExA(
      HKEY_LOCAL_MACHINE, kUninstallRoot, 0,
      KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | DELETE | KEY_WOW64_32KEY,
      parent.out());
  if (opened == ERROR_FILE_NOT_FOUND)
    return false;
  if (opened != ERROR_SUCCESS)
    throw SystemError("cannot open HKLM\\" + std::string(kUninstallRoot),
                      static_cast<DWORD>(opened));
  // The entry has values only; RegDeleteKeyEx removes a key without subkeys in the view asked.
  const LONG deleted = RegDeleteKeyExA(parent.get(), id.c_str(), KEY_WOW64_32KEY, 0);
  // A missing entry is no error, so deleting twice gives true, then false.
  if (deleted == ERROR_FILE_NOT_FOUND)
    return false;
  if (deleted != ERROR_SUCCESS)
    throw SystemError("cannot delete the registry key HKLM\\" + path, static_cast<DWORD>(deleted));
  return true;
}

}  // namespace platform
