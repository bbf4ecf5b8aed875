#include "tools/setupkit/system/code_page.h"

namespace setupkit {

std::string CodePage::FoldCase(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (const std::string_view character : common::Characters(bytes, leadBytes_)) {
    const char c = character.front();
    if (character.size() == 1 && c >= 'a' && c <= 'z')
      out += static_cast<char>(c - 'a' + 'A');
    else
      out += character;
  }
  return out;
}

}  // namespace setupkit
