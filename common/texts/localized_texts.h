#pragma once
// The system's own texts in the code page of their language: English in ASCII, Simplified Chinese
// in GBK (code page 936), Traditional Chinese in Big5 (code page 950).

#include <optional>
#include <string_view>

#include "common/texts/localized_text_table.h"

namespace common {

// Language index: 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
inline constexpr int kEnglish = 0;
inline constexpr int kSimplifiedChinese = 1;
inline constexpr int kTraditionalChinese = 2;

enum class TextId {
#define SETUPKIT_TEXT_ID(id, english, simplified, traditional) id,
  SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_TEXT_ID)
#undef SETUPKIT_TEXT_ID
};

// The text `id` in `language`, as bytes of that language's code page; nothing for a language
// index other than 0, 1 and 2.
std::optional<std::string_view> LocalizedText(TextId id, int language);

namespace detail {
// The columns of the table, one entry per row in table order. The English one is compiled from
// the table; the Chinese ones are generated from it in their code pages (common/CMakeLists.txt).
extern const std::string_view kEnglishTexts[];
extern const std::string_view kSimplifiedTexts[];
extern const std::string_view kTraditionalTexts[];
}  // namespace detail

}  // namespace common
