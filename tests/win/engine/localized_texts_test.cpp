// Checks the build's conversion of the text table against the system's own code-page tables:
// every Chinese text, decoded with code page 936 or 950, is the text the table holds in UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/texts/localized_texts.h"

namespace common {
namespace {

std::wstring Decode(unsigned codePage, std::string_view bytes) {
  if (bytes.empty())
    return {};
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  EXPECT_GT(length, 0) << "not valid in code page " << codePage << ": " << bytes;
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
  return text;
}

struct Row {
  TextId id;
  std::string_view english, simplified, traditional;  // UTF-8, as written in the table
};

constexpr Row kRows[] = {
#define SETUPKIT_ROW(id, english, simplified, traditional) \
  {TextId::id, english, simplified, traditional},
    SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_ROW)
#undef SETUPKIT_ROW
};

TEST(LocalizedTexts, ChineseColumnsDecodeToTheTable) {
  for (const Row& row : kRows) {
    const auto id = static_cast<int>(row.id);
    EXPECT_EQ(*LocalizedText(row.id, kEnglish), row.english) << "row " << id;
    EXPECT_EQ(Decode(936, *LocalizedText(row.id, kSimplifiedChinese)),
              Decode(CP_UTF8, row.simplified))
        << "row " << id;
    EXPECT_EQ(Decode(950, *LocalizedText(row.id, kTraditionalChinese)),
              Decode(CP_UTF8, row.traditional))
        << "row " << id;
  }
}

}  // namespace
}  // namespace common
