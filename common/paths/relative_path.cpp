#include "common/paths/relative_path.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/bytes/errors.h"

namespace common {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool OnlyDotsAndBlanks(std::string_view component) {
  return !component.empty() && component.find_first_not_of(". ") == std::string_view::npos;
}

[[noreturn]] void Reject(std::string_view path, std::string_view what, std::string_view reason) {
  throw UnsafePathError(std::string(what) + " \"" + std::string(path) + "\" " +
                        std::string(reason));
}

}  // namespace

bool IsDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  // ASCII upper case only: a byte of a double-byte character never makes a device name.
  std::transform(stem.begin(), stem.end(), stem.begin(), AsciiUpper);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                        stem[3] >= '1' && stem[3] <= '9';
  return numbered || std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end();
}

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
    const std::string_view component = path.substr(start, end - start);
    if (OnlyDotsAndBlanks(component)) {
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
  if (IsDeviceName(name))
    Reject(name, what, "is a device name: Windows would open the device, not a file");
}

}  // namespace common
