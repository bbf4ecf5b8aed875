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
// product title, each ended by CR LF. With a `registrationId` (an installer that registers the
// product in the installed-apps list) a fourth line "registration=" and the id follows.
std::string UninstallIniText(int language, std::string_view productTitle,
                             std::string_view registrationId = {});

// The entries of a list text, in file order: lines end at CR LF, and also at a lone LF or CR, as
// text editors may leave them; a last line without its end counts, and the line end after the
// last entry makes no empty entry. Empty lines inside the text are entries. No byte-order mark is
// expected: bytes before the first path stay part of the first entry.
std::vector<std::string> ParseManifestList(std::string_view text);

}  // namespace common
