/*
 * Checks ConvertLicenceText, which turns UTF-8 licence text into the bytes of a code page with CR
 * LF line ends. The first test compares converted output, and the second checks the position given
 * when a character or byte sequence cannot be converted.
 */
#include "tools/setupkit/input/licence_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

TEST(LicenceText, LineEndsBecomeCrLfAndTheByteOrderMarkGoes) {
  const CodePage gbk(936);
  // LF, CR and CR LF each count as one line end, so an existing CR LF is not doubled and a blank
  // line survives.
  const struct {
    std::string In;
    std::string Out;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb\r\n\r\nc", "a\r\nb\r\n\r\nc"},
      {"\xEF\xBB\xBF\xE8\xAE\xB8\xE5\x8F\xAF\n", "\xD0\xED\xBF\xC9\r\n"},  // 许可 in GBK
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertLicenceText(c.In, gbk, "licence.txt"), c.Out);
}

// The error names the file, the line, the byte offset in the file (the byte-order mark counted)
// and the character, or the bytes that are no UTF-8.
TEST(LicenceText, AnUnrepresentableCharacterIsNamedWithItsLineAndOffset) {
  const struct {
    const char* Label;
    std::string Text;
    const char* Message;
  } cases[] = {
      {"Hangul after CR LF", "one\ntwo\r\nthree \xED\x95\x9C\n",
       "docs/licence.txt:3: byte offset 15: the licence text holds U+D55C '\xED\x95\x9C', which "
       "code page 936 cannot represent"},
      {"copyright sign after a byte-order mark", "\xEF\xBB\xBF\xE8\xAE\xB8\xE5\x8F\xAF \xC2\xA9 K",
       "docs/licence.txt:1: byte offset 10: the licence text holds U+00A9 '\xC2\xA9'"},
      {"character beyond the basic plane", "a\rb\xF0\x9F\x98\x80",
       "docs/licence.txt:2: byte offset 3: the licence text holds U+1F600"},
      {"bytes that are no UTF-8", "ok\n\xE8\xAE\n",
       "docs/licence.txt:2: byte offset 3: the licence text holds bytes that are no UTF-8 "
       "(0xE8 0xAE)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    try {
      ConvertLicenceText(c.Text, CodePage(936), "docs/licence.txt");
      ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace setupkit
