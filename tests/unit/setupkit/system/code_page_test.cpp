#include "tools/setupkit/system/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

TEST(CodePage, ConvertsTheTargetCodePagesBothWays) {
  struct Case {
    unsigned Number;
    std::string Utf8;
    std::string Bytes;
  };
  const Case cases[] = {
      {936, "\xE4\xB8\xAD\xE6\x96\x87.txt", "\xD6\xD0\xCE\xC4.txt"},  // 中文.txt in GBK
      {950, "\xE4\xB8\xAD\xE6\x96\x87", "\xA4\xA4\xA4\xE5"},          // 中文 in Big5
      {1252, "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},             // Café €
      {936, "plain ASCII", "plain ASCII"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Number);
    const CodePage codePage(c.Number);
    EXPECT_EQ(codePage.FromUtf8(c.Utf8), c.Bytes);
    EXPECT_EQ(codePage.ToUtf8(c.Bytes), c.Utf8);
  }
}

TEST(CodePage, CharactersOutsideTheCodePageAndBrokenUtf8GiveNothing) {
  EXPECT_FALSE(CodePage(936).FromUtf8("\xED\x95\x9C"));   // Hangul
  EXPECT_FALSE(CodePage(1252).FromUtf8("\xE4\xB8\xAD"));  // a Chinese character
  EXPECT_FALSE(CodePage(936).FromUtf8("\xFF\xFE"));       // no UTF-8
  EXPECT_THROW(CodePage(99999), InputError);
}

TEST(CodePage, FoldCaseLeavesSecondBytesOfDoubleByteCharactersAlone) {
  const CodePage gbk(936);
  // 0x81 0x61 is one GBK character whose second byte is 'a': it must not fold to 'A'.
  EXPECT_EQ(gbk.FoldCase("\\Dir\\file\x81\x61.txt"), "\\DIR\\FILE\x81\x61.TXT");
  EXPECT_NE(gbk.FoldCase("\x81\x61"), gbk.FoldCase("\x81\x41"));
}

}  // namespace
}  // namespace setupkit
