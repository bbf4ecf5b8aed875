/*
 * Assembles multi-line messages from the localized text table. Each function first probes one text
 * to see whether the language index is known, then fetches the rest in that language and joins
 * them with JoinLines. For an unknown index, the two fixed messages fall back to Simplified
 * Chinese, while the two that name a folder return nothing.
 */
#include "common/texts/install_messages.h"

#include <initializer_list>

#include "common/texts/localized_texts.h"

namespace common {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string JoinLines(std::initializer_list<std::string> lines) {
  std::string text;
  // A flag rather than a test for empty `text`, so an empty first line would still get its line
  // end.
  bool first = true;
  for (const auto& line : lines) {
    if (!first)
      text += kLineEnd;
    first = false;
    text += line;
  }
  return text;
}

// Three lines of `language`, in Simplified Chinese for an index other than 0, 1 and 2.
std::string ThreeLines(int language, TextId first, TextId second, TextId third) {
  // The first text stands for all three: the lambda below dereferences without a check, so each
  // must exist in every language the first one has.
  const int shown = LocalizedText(first, language) ? language : kSimplifiedChinese;
  const auto line = [shown](TextId id) { return std::string(*LocalizedText(id, shown)); };
  return JoinLines({line(first), line(second), line(third)});
}

}  // namespace

std::string InvalidDestinationMessage(int language) {
  return ThreeLines(language, TextId::InvalidDestination1, TextId::InvalidDestination2,
                    TextId::InvalidDestination3);
}

std::string DestinationTooLongMessage(int language) {
  return ThreeLines(language, TextId::DestinationTooLong1, TextId::DestinationTooLong2,
                    TextId::DestinationTooLong3);
}

std::optional<std::string> NotEmptyMessage(int language, std::string_view destination) {
  if (!LocalizedText(TextId::NotEmpty1, language))
    return std::nullopt;
  const auto line = [language](TextId id) { return std::string(*LocalizedText(id, language)); };
  const std::string dir(destination);
  return JoinLines({line(TextId::NotEmpty1), dir, line(TextId::NotEmpty3), "",
                    line(TextId::NotEmpty5), line(TextId::NotEmpty6), line(TextId::NotEmpty7),
                    line(TextId::NotEmpty8), line(TextId::NotEmpty9),
                    line(TextId::NotEmpty10) + dir, line(TextId::NotEmpty11)});
}

std::optional<std::string> ReplaceVersionMessage(int language, std::string_view version,
                                                 std::string_view folder) {
  if (!LocalizedText(TextId::ReplaceVersionBefore, language))
    return std::nullopt;
  const auto line = [language](TextId id) { return std::string(*LocalizedText(id, language)); };
  // The blanks between the parts are added here, not in the table: "The installed version 1.0 of
  // this product is in C:\App." Without a version its blank goes too, so no double one is left.
  std::string first = line(TextId::ReplaceVersionBefore) + " ";
  if (!version.empty())
    first += std::string(version) + " ";
  first += line(TextId::ReplaceVersionAfter) + " " + std::string(folder) +
           line(TextId::ReplaceVersionStop);
  return JoinLines(
      {first, line(TextId::ReplaceVersionRemoved), line(TextId::ReplaceVersionQuestion)});
}

}  // namespace common
