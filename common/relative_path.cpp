/*
 * Checks text that is to be joined to a folder and throws through Reject at the first rule broken.
 * CheckRelativePath compares single bytes and tests the components between separators one after
 * the other. CheckSingleName walks whole characters with `leadBytes`, then tests the name as a
 * whole. An empty name passes, while an empty path is rejected.
 */
#include "common/relative_path.h"

#include <string>

#include "common/errors.h"

namespace common {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool OnlyDotsAndBlanks(std::string_view component) {
  // find_first_not_of gives npos for empty text too; without the first test, the empty component
  // before the leading backslash would get every path rejected.
  return !component.empty() && component.find_first_not_of(". ") == std::string_view::npos;
}

[[noreturn]] void Reject(std::string_view path, std::string_view what, std::string_view reason) {
  throw UnsafePathError(std::string(what) + " \"" + std::string(path) + "\" " +
                        std::string(reason));
}

}  // namespace

void CheckRelativePath(std::string_view path, std::string_view what) {
  if (path.empty() || path.front() != '\\') {
    Reject(path, what, "is not a relative path: it must begin with a backslash");
  }
  if (path.find(':') != std::string_view::npos) {
    Reject(path, what,
           "contains a colon (a drive or a data stream): it would leave the destination");
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end]))
      ++end;
    if (OnlyDotsAndBlanks(path.substr(start, end - start))) {
      Reject(path, what, "contains a \"..\" or dot component: it would leave the destination");
    }
    // Steps over the separator. At the end of the path this puts start one past the size, which
    // ends the loop; a trailing separator first yields one more, empty component.
    start = end + 1;
  }
}

void CheckSingleName(std::string_view name, std::string_view what, const LeadByteSet& leadBytes) {
  for (const std::string_view character : Characters(name, leadBytes)) {
    if (character.size() == 1 && IsSeparator(character.front()))
      Reject(name, what, "holds a separator: it must be one name, which stays in its folder");
    if (character == ":") {
      Reject(name, what, "contains a colon (a drive or a data stream): it would leave its folder");
    }
  }
  if (OnlyDotsAndBlanks(name)) {
    Reject(name, what,
           "is made only of dots and blanks: Windows would take it for its folder or the one "
           "above");
  }
}

}  // namespace common
