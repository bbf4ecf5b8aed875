#pragma once
// The text forms of the manifests the installation run leaves in the installation directory.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// A list as a text file: every entry a line ended by CR LF, the last one too; no byte-order mark;
// an empty list gives an empty text. The bytes of the entries are kept unchanged.
std::string ManifestListText(const std::vector<std::string>& entries);

// unInstall.ini: the lines "[Language]", "iLanguage=" and the language index, "title=" and the
// product title, each ended by CR LF.
std::string UninstallIniText(int language, std::string_view productTitle);

}  // namespace common
