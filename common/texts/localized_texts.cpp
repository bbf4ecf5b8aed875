#include "common/texts/localized_texts.h"

#include <cstddef>

namespace common {
namespace detail {

// constinit: GCC would otherwise build the table at start-up, measuring every text with code of
// its own (about 2.6 KB in setup.exe for the three columns).
constinit const std::string_view kEnglishTexts[] = {
#define SETUPKIT_ENGLISH(id, english, simplified, traditional) english,
    SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_ENGLISH)
#undef SETUPKIT_ENGLISH
};

}  // namespace detail

std::optional<std::string_view> LocalizedText(TextId id, int language) {
  const auto row = static_cast<std::size_t>(id);
  switch (language) {
    case kEnglish:
      return detail::kEnglishTexts[row];
    case kSimplifiedChinese:
      return detail::kSimplifiedTexts[row];
    case kTraditionalChinese:
      return detail::kTraditionalTexts[row];
    default:
      return std::nullopt;
  }
}

}  // namespace common
