#pragma once
// Finding payload files by the paths a product description gives for the launch program,
// shortcut targets and components, the way Windows would: either separator, any letter case.

#include <map>
#include <string>

#include "tools/setupkit/input/payload_walk.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {

class PayloadIndex {
 public:
  PayloadIndex(const std::vector<PayloadFile>& files, const CodePage& codePage);

  // The payload file that `path` (UTF-8, relative to the payload folder, "/" or "\", with or
  // without a leading separator) names, or nullptr.
  const PayloadFile* Find(std::string_view path) const;

 private:
  const CodePage& codePage_;
  std::map<std::string, const PayloadFile*> byFoldedPath_;
};

}  // namespace setupkit
