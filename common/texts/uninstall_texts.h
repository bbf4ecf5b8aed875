#pragma once
// The texts of the uninstaller's three windows for a language and a product title, in the code
// page of the language (see localized_texts.h).

#include <string>
#include <string_view>

namespace common {

struct UninstallTexts {
  std::string Title;      // the title label of all three windows
  std::string Question1;  // the confirmation's first line
  std::string Question2;  // its second line, which names the product
  std::string Working;    // the progress window's text
  std::string Finished;   // the finished window's text
};

// `language` must be 0, 1 or 2 (see UninstallDisplayLanguage); `productTitle` is put in as read.
UninstallTexts UninstallTextsFor(int language, std::string_view productTitle);

}  // namespace common
