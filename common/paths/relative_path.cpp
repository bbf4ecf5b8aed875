/*
 * Checks text before it is joined to a folder: a check returns silently when the text passes and
 * otherwise ends in Reject, which throws with `what`, the quoted text and the reason.
 * CheckRelativePath splits the path at separators itself and tests the components byte by byte.
 * CheckSingleName leaves the decision to SingleNameFault and only turns the fault it gets into a
 * message.
 */
#include "common/paths/relative_path.h"

#include <optional>
#include <string>

#include "common/bytes/errors.h"
#include "common/paths/name_rules.h"

namespace common {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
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
  // For "\bin\a" start takes the values 0, 1 and 5, giving the components "", "bin" and "a"; then
  // end + 1 is 7, beyond the size of 6, and the loop ends. Empty components pass both tests, so a
  // leading or trailing separator is accepted.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end]))
      ++end;
    const std::string_view component = path.substr(start, end - start);
    if (IsOnlyDotsAndBlanks(component)) {
      Reject(path, what, "contains a \"..\" or dot component: it would leave the destination");
    }
    if (IsDeviceName(component)) {
      Reject(path, what,
             "contains the device name \"" + std::string(component) +
                 "\": Windows would open the device, not a file");
    }
    start = end + 1;
  }
}

void CheckSingleName(std::string_view name, std::string_view what, const LeadByteSet& leadBytes) {
  const std::optional<NameFault> fault = SingleNameFault(name, leadBytes);
  if (!fault)
    return;
  // The cases need no break, as each ends in Reject, which never returns.
  switch (fault->What) {
    case NameFault::Kind::Character:
      if (fault->Refused == ':') {
        Reject(name, what,
               "contains a colon (a drive or a data stream): it would leave its folder");
      }
      // SingleNameFault refuses only separators and the colon, so what remains here is a
      // separator.
      Reject(name, what, "holds a separator: it must be one name, which stays in its folder");
    case NameFault::Kind::Ending:
      Reject(name, what,
             "is made only of dots and blanks: Windows would take it for its folder or the one "
             "above");
    case NameFault::Kind::DeviceName:
      Reject(name, what, "is a device name: Windows would open the device, not a file");
  }
}

}  // namespace common
