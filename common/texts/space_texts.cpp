/*
 * Joins localized phrases with byte counts cut down to whole megabytes. The required-space text is
 * passed back in as the start of the longer disk text, so both must be built for the same language
 * to share one code page.
 */
#include "common/texts/space_texts.h"

#include "common/bytes/dbcs.h"
#include "common/texts/localized_texts.h"
#include "common/texts/number_format.h"

namespace common {
namespace {

constexpr std::int64_t kBytesPerMegabyte = 1'048'576;

}  // namespace

std::string RequiredSpaceText(int language, std::int32_t requiredBytes,
                              std::string_view thousandsSeparator) {
  const auto prefix = LocalizedText(TextId::SpaceRequired, language);
  if (!prefix)
    return {};
  // Truncating toward zero, as a negative count is divided like any other.
  return std::string(*prefix) +
         FormatGrouped(requiredBytes / kBytesPerMegabyte, thousandsSeparator) + "MB";
}

std::optional<char> SpaceDriveLetter(std::string_view path) {
  // The size test comes first so that reading the second byte stays in bounds; "C:" alone is
  // enough to pass.
  if (path.size() < 2 || path[1] != ':')
    return std::nullopt;
  const char letter = AsciiUpper(path[0]);
  if (letter < 'C' || letter > 'Z')
    return std::nullopt;
  return letter;
}

std::optional<std::string> DiskSpaceText(int language, std::string_view requiredSpaceText,
                                         std::int64_t totalBytes, std::int64_t freeBytes,
                                         std::string_view thousandsSeparator) {
  const auto total = LocalizedText(TextId::SpaceDiskTotal, language);
  const auto free = LocalizedText(TextId::SpaceDiskFree, language);
  if (!total || !free)
    return std::nullopt;
  // Division truncates toward zero: 5,767,168 bytes give 5, while -1 and anything below one
  // megabyte give 0, which the formatter turns into no digits.
  return std::string(requiredSpaceText) + std::string(*total) +
         FormatGrouped(totalBytes / kBytesPerMegabyte, thousandsSeparator) + std::string(*free) +
         FormatGrouped(freeBytes / kBytesPerMegabyte, thousandsSeparator) + "MB";
}

}  // namespace common
