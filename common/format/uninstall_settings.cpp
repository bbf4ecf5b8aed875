/*
 * Reads the uninstaller's ini text in one pass and settles what its windows show.
 * ReadUninstallSettings keeps what the text says, even an empty title or a language such as 7.
 * UninstallerTitle and UninstallDisplayLanguage then replace values that cannot be shown, so their
 * results, not the raw fields, belong in the windows.
 */
#include "common/format/uninstall_settings.h"

#include <charconv>

#include "common/bytes/dbcs.h"
#include "common/format/installer_layout.h"
#include "common/format/manifest_list.h"

namespace common {
namespace {

// The result is a view into `text` and lives no longer than it does; text of blanks alone gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
      return false;
  }
  return true;
}

// The length test keeps a lone quote, which is its own first and last character, from counting as
// a pair. Quotes that differ, as in "abc', stay.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

UninstallSettings ReadUninstallSettings(std::string_view iniText) {
  UninstallSettings settings;
  bool inLanguage = false;
  bool sawLanguage = false;
  bool languageRead = false;
  bool titleRead = false;
  bool registrationRead = false;
  for (const std::string& rawLine : ParseManifestList(iniText)) {
    const std::string_view line = TrimBlanks(rawLine);
    if (!line.empty() && line.front() == '[') {
      // A header without its closing bracket runs to the end of the line, so "[Language" opens the
      // section too. In "[Language]" the bracket is at 9, and 8 characters are taken from position
      // 1.
      const auto close = line.find(']');
      const std::string_view name =
          TrimBlanks(line.substr(1, close == line.npos ? line.npos : close - 1));
      // Only the first section of that name counts.
      inLanguage = !sawLanguage && EqualIgnoringAsciiCase(name, "Language");
      sawLanguage = sawLanguage || inLanguage;
      continue;
    }
    const auto equals = line.find('=');
    if (!inLanguage || equals == std::string_view::npos)
      continue;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const std::string_view value = Unquoted(TrimBlanks(line.substr(equals + 1)));
    if (!languageRead && EqualIgnoringAsciiCase(key, "iLanguage")) {
      // Set before the value is parsed: an unusable first iLanguage leaves the default, and a
      // later one is not consulted.
      languageRead = true;
      // A sign, then decimal digits and nothing else; anything more is no integer.
      const std::string_view digits = value.starts_with('+') ? value.substr(1) : value;
      int number = 0;
      const char* end = digits.data() + digits.size();
      // from_chars takes a minus but no plus, hence the plus stripped above. Without this test
      // "+-5" would be read as -5.
      if (!digits.empty() && !(value.starts_with('+') && digits.starts_with('-'))) {
        const auto [stop, error] = std::from_chars(digits.data(), end, number);
        // "12abc" stops short of the end and a number beyond int reports an error; both keep the
        // default.
        if (error == std::errc() && stop == end)
          settings.Language = number;
      }
    } else if (!titleRead && EqualIgnoringAsciiCase(key, "title")) {
      titleRead = true;
      // `value` points into the current line, so the settings need a copy of their own.
      settings.Title = std::string(value);
    } else if (!registrationRead && EqualIgnoringAsciiCase(key, "registration")) {
      registrationRead = true;
      settings.RegistrationId = std::string(value);
    }
  }
  return settings;
}

std::string UninstallerTitle(const UninstallSettings& settings,
                             std::optional<std::string_view> titleResource,
                             std::string_view builtIn) {
  if (!settings.Title.empty())
    return settings.Title;
  if (titleResource && !titleResource->empty() && titleResource->size() <= kMaxUninstallerTitle &&
      titleResource->find('\0') == std::string_view::npos)
    return std::string(*titleResource);
  return std::string(builtIn);
}

int UninstallDisplayLanguage(int language) {
  return language >= 0 && language <= 2 ? language : kDefaultUninstallLanguage;
}

}  // namespace common
