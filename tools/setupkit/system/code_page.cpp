#include "tools/setupkit/system/code_page.h"

namespace setupkit {

std::string CodePage::FoldCase(std::string_view bytes) const {
  return common::FoldAsciiCase(bytes, leadBytes_);
}

}  // namespace setupkit
