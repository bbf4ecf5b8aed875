#pragma once
// The product description: a TOML file that names everything an installer is built from. Paths
// in it are relative to the file's own folder; texts are UTF-8. docs/product-description.md
// describes every key.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/compressed_resource.h"
#include "common/format/extra_record.h"
#include "common/format/setup_config.h"

namespace setupkit {

// The page whose background picture a key replaces, in resource order 30000 to 30004.
inline constexpr std::array<const char*, common::kBackgroundCount> kBackgroundPages = {
    "first", "custom", "progress", "success", "message"};

struct ShortcutDescription {
  std::string Label;   // "shortcut N" for messages
  std::string Name;    // UTF-8; may be empty for a link to a file
  std::string Target;  // a payload path (shell link), or empty
  std::string Url;     // an Internet shortcut, or empty
  std::optional<std::filesystem::path> Icon;
};

// The [registration] table: the product's entry in Windows' list of installed apps and the
// installer's version record. UTF-8; checked for form (ids, lengths, no control characters).
struct RegistrationDescription {
  std::string Id;  // the registry key's name
  std::string Name;
  std::string Version;
  std::string Publisher;
  std::string Url;        // may be empty
  std::string Contact;    // may be empty
  std::string Copyright;  // may be empty; only for the version record
};

// The longest texts of [registration], in characters: what winget's installer manifest takes for
// the entry's DisplayName, Publisher and DisplayVersion, so that `setupkit manifest` prints a
// valid one. The other texts may hold common::kMaxRegistrationText bytes.
inline constexpr std::size_t kMaxRegistrationName = 256;
inline constexpr std::size_t kMaxRegistrationPublisher = 256;
inline constexpr std::size_t kMaxRegistrationVersion = 128;

// The [branding] table: what the window names instead of its built-in defaults. UTF-8; each key
// left out keeps its default.
struct BrandingDescription {
  std::optional<std::string> MakerFolder;  // appended by a browse; "" appends none
  std::optional<std::string> WindowTitle;  // the window's caption
  std::optional<bool> LicenceTicked;       // whether the licence box starts ticked
};

// One text of the [texts] tables: the vendor's words for one of the window's labels or messages
// in one language. UTF-8; the message page's texts end their lines in "\n". Checked for form here
// (no control character, not empty), against the code page and the label's box by the build.
struct TextDescription {
  int Language = 0;  // 0 en, 1 zh-CN, 2 zh-TW
  common::TextRole Role = common::TextRole::LicenceAgreement;
  std::string Text;
};

struct ProductDescription {
  std::filesystem::path File;
  std::string Title;
  std::string Launch;
  std::int32_t Language = 1;
  unsigned CodePage = 936;
  std::string DefaultDir;
  std::string Group;
  bool StartMenuShortcuts = true;
  bool DesktopShortcuts = true;
  std::optional<std::int64_t> RequiredBytes;  // nothing: "auto", the payload's size
  std::optional<std::filesystem::path> Licence;
  std::optional<std::filesystem::path> Icon;
  std::optional<std::filesystem::path> Uninstaller;
  std::filesystem::path Payload;
  std::vector<std::string> Exclude;  // patterns of payload paths left out (payload_exclude.h)
  std::array<std::optional<std::filesystem::path>, common::kBackgroundCount> Backgrounds;
  std::vector<ShortcutDescription> Shortcuts;
  std::vector<std::string> Components;
  common::Compression Compression;
  std::optional<RegistrationDescription> Registration;
  std::optional<BrandingDescription> Branding;
  std::vector<TextDescription> Texts;
};

// Reads and checks the description's form (types, required keys, no unknown key, values in
// range). Raises InputError naming the file, line and key.
ProductDescription ReadProductDescription(const std::filesystem::path& file);

// The same for a description already in memory: `file` names it in messages, and relative paths
// are taken from its folder.
ProductDescription ReadProductDescriptionText(std::string_view text,
                                              const std::filesystem::path& file);

}  // namespace setupkit
