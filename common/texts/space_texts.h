#pragma once
// The space figures of the installer's custom page: the required space, built once at start-up,
// and the size and free space of the destination's drive after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// "Space required for installation " (or its Chinese form) + whole megabytes of `requiredBytes`
// in "#,###" + "MB"; empty for a language index other than 0, 1 and 2.
std::string RequiredSpaceText(int language, std::int32_t requiredBytes,
                              std::string_view thousandsSeparator);

// The drive whose figures a path shows: its first byte upper-cased when the second is ":" and the
// letter is C to Z; nothing for network, relative and empty paths and drives A and B.
std::optional<char> SpaceDriveLetter(std::string_view path);

// `requiredSpaceText` followed by the drive's total and free space in whole megabytes (-1, an
// unknown figure, shows as no digits); nothing for a language index other than 0, 1 and 2.
std::optional<std::string> DiskSpaceText(int language, std::string_view requiredSpaceText,
                                         std::int64_t totalBytes, std::int64_t freeBytes,
                                         std::string_view thousandsSeparator);

}  // namespace common
