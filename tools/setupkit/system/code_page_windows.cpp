// The code page conversion through the system's tables. They hold every mapping of glibc's
// iconv tables that the Linux build uses, and more: for 936, 950 and 1252, compared in full in
// both directions, the extra mappings are parts of the private use area, C1 controls, and four
// Big5 box-drawing characters that have two codes each. Those are refused or given glibc's code
// here, so that the same inputs give the same installer on both systems.
#include <windows.h>

#include <algorithm>
#include <array>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/code_page.h"
#include "tools/setupkit/system/windows_text.h"

namespace setupkit {
namespace {

struct CharacterRange {
  unsigned codePage;
  wchar_t first;
  wchar_t last;
};
// The characters that only the system's tables map, as measured against glibc's.
constexpr std::array<CharacterRange, 8> kSystemOnly = {{{936, 0xE000, 0xE864},
                                                        {936, 0xF8F5, 0xF8F5},
                                                        {950, 0xE000, 0xF6B0},
                                                        {950, 0xF8F8, 0xF8F8},
                                                        {1252, 0x81, 0x81},
                                                        {1252, 0x8D, 0x8D},
                                                        {1252, 0x8F, 0x90},
                                                        {1252, 0x9D, 0x9D}}};

bool OutsideIconvTables(unsigned codePage, wchar_t c) {
  return std::any_of(kSystemOnly.begin(), kSystemOnly.end(), [&](const CharacterRange& range) {
    return range.codePage == codePage && c >= range.first && c <= range.last;
  });
}

struct FixedCode {
  wchar_t character;
  char bytes[3];
};
// Big5's doubled box-drawing characters: glibc writes the first code, Windows the second.
constexpr std::array<FixedCode, 4> kBig5FixedCodes = {
    {{0x2550, "\xA2\xA4"}, {0x255E, "\xA2\xA5"}, {0x256A, "\xA2\xA6"}, {0x2561, "\xA2\xA7"}}};

}  // namespace

struct CodePage::Converters {
  UINT number;
};

void CodePage::ConvertersDeleter::operator()(Converters* converters) const noexcept {
  std::default_delete<Converters>()(converters);
}

CodePage::CodePage(unsigned number)
    : number_(number),
      leadBytes_(common::LeadByteSet::ForCodePage(number)),
      converters_(std::make_unique<Converters>(Converters{number}).release()) {
  CPINFO info{};
  // UTF-8, UTF-7 and GB18030 are no ANSI code pages of one or two bytes a character.
  if (!IsValidCodePage(number) || !GetCPInfo(number, &info) || info.MaxCharSize > 2)
    throw InputError("code page " + std::to_string(number) + " is not known to this system");
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
  const auto wide = WideFromUtf8(utf8);
  if (!wide)
    return std::nullopt;
  std::string out;
  out.reserve(wide->size() * 2);
  for (std::size_t i = 0; i < wide->size(); ++i) {
    const wchar_t c = (*wide)[i];
    if (OutsideIconvTables(number_, c))
      return std::nullopt;
    if (number_ == 950) {
      const auto* fixed = std::find_if(kBig5FixedCodes.begin(), kBig5FixedCodes.end(),
                                       [c](const FixedCode& f) { return f.character == c; });
      if (fixed != kBig5FixedCodes.end()) {
        out += fixed->bytes;
        continue;
      }
    }
    // A surrogate pair converts as one character.
    const int units = (IS_HIGH_SURROGATE(c) && i + 1 < wide->size()) ? 2 : 1;
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(number_, WC_NO_BEST_FIT_CHARS, wide->data() + i, units,
                                           bytes, sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
      return std::nullopt;
    out.append(bytes, static_cast<std::size_t>(length));
    i += static_cast<std::size_t>(units - 1);
  }
  return out;
}

std::optional<std::string> CodePage::ToUtf8(std::string_view bytes) const {
  const auto wide = WideFromCodePage(number_, bytes);
  if (!wide)
    return std::nullopt;
  if (std::any_of(wide->begin(), wide->end(),
                  [this](wchar_t c) { return OutsideIconvTables(number_, c); }))
    return std::nullopt;
  return Utf8FromWide(*wide);
}

}  // namespace setupkit
