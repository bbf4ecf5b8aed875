/*
 * Turns lists of strings into CR LF text and back. UninstallIniText only gathers its lines and
 * lets ManifestListText end them; ParseManifestList undoes the join, but takes a lone CR or LF as
 * a line end too, so an entry that itself holds a line break does not come back as one entry.
 */
#include "common/format/manifest_list.h"

namespace common {

std::string ManifestListText(const std::vector<std::string>& entries) {
  std::size_t size = 0;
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

std::string UninstallIniText(int language, std::string_view productTitle,
                             std::string_view registrationId) {
  std::vector<std::string> lines{"[Language]", "iLanguage=" + std::to_string(language),
                                 "title=" + std::string(productTitle)};
  if (!registrationId.empty())
    lines.push_back("registration=" + std::string(registrationId));
  return ManifestListText(lines);
}

std::vector<std::string> ParseManifestList(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      entries.emplace_back(text.substr(start));
      break;
    }
    entries.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // For "a\r\nb", end is 1 and start is 2: the LF there belongs to the same line end, and left
    // alone it would add an empty entry.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
  }
  return entries;
}

}  // namespace common
