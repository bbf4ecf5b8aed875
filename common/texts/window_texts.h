#pragma once
// The texts of the installer window's labels, message page and message boxes that a vendor may
// replace: the vendor's words in a language where the installer carries them, else the built-in
// ones. The window and the installation run ask this for those texts, never the built-in table.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/format/extra_record.h"
#include "common/texts/label_boxes.h"

namespace common {

// The language keys of the product description, by language index.
inline constexpr std::array<std::string_view, 3> kLanguageKeys = {"en", "zh-CN", "zh-TW"};

// What the builder and its reports know of a role.
struct TextRoleFacts {
  TextRole Role;
  std::string_view Key;  // its key in the product description
  const LabelBox* Box;   // the label that shows it; nothing for a message box's text or caption
  bool LineEnds;         // whether the text may hold line ends (the message page's texts)
};

// Every role, in the order of their numbers.
std::span<const TextRoleFacts> TextRoles();
// The facts of `role`; nothing for a number no role has.
const TextRoleFacts* FactsOf(TextRole role);

// The built-in text of `role` in `language`, as bytes of that language's code page, the message
// page's lines joined by CR LF; nothing for a language index other than 0, 1 and 2.
std::optional<std::string> BuiltInText(TextRole role, int language);

class WindowTexts {
 public:
  // The built-in texts alone.
  WindowTexts() = default;
  explicit WindowTexts(TextOverrides overrides) : overrides_(std::move(overrides)) {}
  explicit WindowTexts(const std::optional<TextOverrides>& overrides)
      : overrides_(overrides.value_or(TextOverrides{})) {}

  // The text of `role` in `language`: the vendor's when the installer carries one, else the
  // built-in one; nothing for a language index other than 0, 1 and 2.
  std::optional<std::string> Text(TextRole role, int language) const;
  // The same, in Simplified Chinese for a language index other than 0, 1 and 2: for the texts
  // that are shown whatever the language.
  std::string TextOrSimplified(TextRole role, int language) const;

 private:
  TextOverrides overrides_;
};

}  // namespace common
