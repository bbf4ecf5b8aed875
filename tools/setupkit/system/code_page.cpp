/*
 * Locates the first character that a code page refuses, words the message about it, and folds
 * names for comparison. FindFault passes FromUtf8 one character at a time, and Describe turns the
 * resulting TextFault into text.
 */
#include "tools/setupkit/system/code_page.h"

#include <cstdio>

#include "common/bytes/utf8.h"

namespace setupkit {
namespace {

// The length of the UTF-8 sequence that `lead` starts; a byte that starts none counts as one.
std::size_t SequenceLength(unsigned char lead) {
  // 0xC0, 0xC1 and bytes above 0xF4 start no valid sequence.
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  if (lead >= 0xE0 && lead < 0xF0)
    return 3;
  if (lead >= 0xC2 && lead < 0xE0)
    return 2;
  return 1;
}

char32_t CodePoint(std::string_view character) {
  const auto units = common::Utf8ToUtf16(character);
  if (!units || units->empty())
    return 0;
  // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  if (units->size() == 2)
    return 0x10000 + ((static_cast<char32_t>((*units)[0]) - 0xD800) << 10) +
           (static_cast<char32_t>((*units)[1]) - 0xDC00);
  return (*units)[0];
}

}  // namespace

std::optional<TextFault> CodePage::FindFault(std::string_view utf8) const {
  std::size_t index = 1;
  for (std::size_t at = 0; at < utf8.size(); ++index) {
    // At the end of the text substr returns fewer bytes, so a cut-off sequence fails the check
    // below.
    const std::string_view one =
        utf8.substr(at, SequenceLength(static_cast<unsigned char>(utf8[at])));
    // Comes first because FromUtf8 returns nothing for both kinds of fault.
    if (!common::IsUtf8(one))
      return TextFault{at, index, std::nullopt, std::string(one)};
    if (!FromUtf8(one))
      return TextFault{at, index, CodePoint(one), std::string(one)};
    at += one.size();
  }
  return std::nullopt;
}

std::string CodePage::Describe(const TextFault& fault) const {
  char buffer[16];
  if (!fault.Character) {
    std::string hex;
    for (const char byte : fault.Bytes) {
      std::snprintf(buffer, sizeof buffer, "%s0x%02X", hex.empty() ? "" : " ",
                    static_cast<unsigned char>(byte));
      hex += buffer;
    }
    return "bytes that are no UTF-8 (" + hex + ")";
  }
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(*fault.Character));
  // A control character is named by its number alone: printed, it would break the message.
  const bool printable = *fault.Character >= 0x20 && *fault.Character != 0x7F;
  return std::string(buffer) + (printable ? " '" + fault.Bytes + "'" : "") + ", which code page " +
         std::to_string(number_) + " cannot represent";
}

std::string CodePage::FoldCase(std::string_view bytes) const {
  // The lead bytes matter because a double-byte character's second byte can equal an ASCII letter,
  // such as 0x61 in code page 936.
  return common::FoldAsciiCase(bytes, leadBytes_);
}

}  // namespace setupkit
