#include "tools/setupkit/input/licence_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

TEST(LicenceText, LineEndsBecomeCrLfAndTheByteOrderMarkGoes) {
  const CodePage gbk(936);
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

TEST(LicenceText, AnUnrepresentableCharacterNamesFileAndLine) {
  try {
    ConvertLicenceText("one\ntwo\r\nthree \xED\x95\x9C\n", CodePage(936), "docs/licence.txt");
    FAIL() << "accepted";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("docs/licence.txt:3:"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace setupkit
