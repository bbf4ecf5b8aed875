#include "tools/setupkit/installer/product_version.h"

#include <charconv>


namespace setupkit {
namespace {

// Neutral language, UTF-16: the table of a stub that has none.
constexpr char kNeutralTable[] = "000004b0";

// The translation an 8-hex-digit table key stands for, language in the low word.
std::optional<std::uint32_t> TranslationOf(const std::string& key) {
  std::uint32_t value = 0;
  const char* end = key.data() + key.size();
  // The length is tested first, and the parse must then reach the end of the key, so a key with a
  // character that is no hex digit gives no translation.
  if (key.size() != 8 || std::from_chars(key.data(), end, value, 16).ptr != end)
    return std::nullopt;
  // Swaps the two halves: key "040904b0" parses as 0x040904b0 and becomes 0x04b00409, language
  // 0409 in the low word and code page 04b0 in the high one.
  return (value >> 16) | (value << 16);
}

}  // namespace

VersionInfo ProductVersionInfo(const VersionInfo& stub, const RegistrationDescription& product,
                               ProgramRole role) {
  // Starting from a copy keeps the fields not assigned below, such as the flags and the file type.
  VersionInfo info = stub;
  // A version text that yields no numbers falls back to a default FixedVersion; the string table
  // still carries the text as given.
  const FixedVersion numbers = FixedVersionOf(product.Version).value_or(FixedVersion{});
  info.FileVersion = numbers;
  info.ProductVersion = numbers;
  VersionStringTable table;
  table.Key = stub.StringTables.empty() ? kNeutralTable : stub.StringTables.front().Key;
  table.Strings = {{"CompanyName", product.Publisher},
                   {"FileDescription",
                    product.Name + (role == ProgramRole::Installer ? " Setup" : " Uninstaller")},
                   {"FileVersion", product.Version}};
  if (!product.Copyright.empty())
    table.Strings.emplace_back("LegalCopyright", product.Copyright);
  table.Strings.emplace_back("ProductName", product.Name);
  table.Strings.emplace_back("ProductVersion", product.Version);
  // The list of translations names the table, so that readers looking up the first one find it.
  if (const auto translation = TranslationOf(table.Key))
    info.Translations = {*translation};
  // Replaces all of the stub's tables, so no text of the stub survives in a second language.
  info.StringTables = {std::move(table)};
  return info;
}

void PutProductVersion(ResourceList& resources, const RegistrationDescription& product,
                       const std::string& stubName, ProgramRole role) {
  bool found = false;
  for (Resource& resource : resources) {
    if (resource.Type != ResourceName::FromId(kVersionType))
      continue;
    found = true;
    // Each record is built from its own old contents, and only Data is assigned, which leaves the
    // resource's type, name and language alone. The loop runs on after a match because a stub may
    // hold several records.
    const VersionInfo stub = ReadVersionResource(resource.Data, stubName);
    resource.Data = WriteVersionResource(ProductVersionInfo(stub, product, role));
  }
  if (!found) {
    resources.push_back({ResourceName::FromId(kVersionType), ResourceName::FromId(1), 0, 0,
                         WriteVersionResource(ProductVersionInfo(VersionInfo{}, product, role))});
  }
}

}  // namespace setupkit
