#pragma once
// What the uninstaller reads from unInstall.ini: the language of its windows and the product
// title, with the defaults for a missing file, section, key or value.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The language the uninstaller uses when unInstall.ini gives none: Simplified Chinese.
inline constexpr int kDefaultUninstallLanguage = 1;

struct UninstallSettings {
  // The integer value of "iLanguage" in section "Language"; kDefaultUninstallLanguage when it is
  // missing or no integer. May lie outside 0 to 2.
  int Language = kDefaultUninstallLanguage;
  // The value of "title"; empty when missing or empty.
  std::string Title;
  // The value of "registration": the key of the product's entry in the installed-apps list;
  // empty when the installer made none.
  std::string RegistrationId;
};

// Reads the text of unInstall.ini as the system's profile reader does: section and key names
// without regard to letter case, blanks around names and values ignored, the first matching key
// of the first matching section taken, one pair of enclosing quotes removed from a value.
UninstallSettings ReadUninstallSettings(std::string_view iniText);

// The title the uninstaller's windows show: the one unInstall.ini gives; when it gives none, the
// title resource the builder wrote into the uninstaller (`titleResource`, nothing when absent);
// when that is missing, empty, too long or holds a zero byte, the build's `builtIn` default.
std::string UninstallerTitle(const UninstallSettings& settings,
                             std::optional<std::string_view> titleResource,
                             std::string_view builtIn);

// The language index the windows are shown in: `language` when it is 0, 1 or 2, else the default
// language, so that no text or picture table is indexed out of range.
int UninstallDisplayLanguage(int language);

}  // namespace common
