#include "common/bytes/utf8.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Each width of UTF-8 and its UTF-16 form: ASCII, Latin, CJK, and one outside the BMP as a
// surrogate pair.
TEST(Utf8, ConvertsEveryWidthBothWays) {
  const std::string utf8 = "A\xC3\xA9\xE6\xBC\x94\xF0\x9F\x98\x80";  // Aé演😀
  const std::u16string utf16 = {u'A', 0x00E9, 0x6F14, 0xD83D, 0xDE00};
  EXPECT_TRUE(IsUtf8(utf8));
  EXPECT_EQ(Utf8Length(utf8), 4u);
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(Utf8ToUtf16(""), std::u16string());
}

TEST(Utf8, BytesThatAreNoUtf8AreRefused) {
  const struct {
    const char* Label;
    std::string Bytes;
  } cases[] = {
      {"lone continuation byte", "a\x80"},         {"lead byte at the end", "a\xE6\xBC"},
      {"lead byte without continuation", "\xC3("}, {"overlong slash", "\xC0\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF"},    {"surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},     {"five-byte lead", "\xF8\x88\x80\x80\x80"},
      {"GBK bytes", "\xD1\xDD\xCA\xBE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_FALSE(IsUtf8(c.Bytes));
    EXPECT_FALSE(Utf8ToUtf16(c.Bytes));
  }
  // The largest value of each width is still UTF-8.
  EXPECT_TRUE(IsUtf8("\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"));
}

TEST(Utf8, UnpairedSurrogatesAreNoText) {
  EXPECT_FALSE(Utf16ToUtf8(std::u16string{0xD83D}));
  EXPECT_FALSE(Utf16ToUtf8(std::u16string{0xDE00, u'a'}));
  EXPECT_FALSE(Utf16ToUtf8(std::u16string{0xD83D, u'a'}));
}

}  // namespace
}  // namespace common
