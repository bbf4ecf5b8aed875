/*
 * Joins strings into a text with CR LF after each, and builds unInstall.ini as such a list of
 * three lines.
 */
#include "common/manifest_list.h"

namespace common {

std::string ManifestListText(const std::vector<std::string>& entries) {
  std::size_t size = 0;
  // Two bytes more for each CR LF.
  for (const auto& entry : entries)
    size += entry.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& entry : entries) {
    text += entry;
    text += "\r\n";
  }
  return text;
}

std::string UninstallIniText(int language, std::string_view productTitle) {
  return ManifestListText({"[Language]", "iLanguage=" + std::to_string(language),
                           "title=" + std::string(productTitle)});
}

}  // namespace common
