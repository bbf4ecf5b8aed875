#include "tools/setupkit/default_inputs.h"

#include <initializer_list>
#include <string>

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

// The first existing file of `candidates` (a '|'-separated list set by the build).
std::filesystem::path FirstExisting(const char* candidates, const std::string& missing) {
  std::string_view rest = candidates;
  std::string tried;
  while (!rest.empty()) {
    const std::size_t end = rest.find('|');
    const std::filesystem::path candidate(std::string(rest.substr(0, end)));
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate;
    tried += "\n  " + candidate.string();
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  throw InputError(missing + "; looked for:" + tried);
}

}  // namespace

std::filesystem::path DefaultStub() {
  return FirstExisting(SETUPKIT_STUB_CANDIDATES,
                       "no installer stub found: build the mingw preset or pass --stub");
}

std::filesystem::path DefaultUninstaller(const std::filesystem::path& description) {
  return FirstExisting(SETUPKIT_UNINSTALLER_CANDIDATES,
                       description.string() +
                           ": no uninstaller given: set uninstaller in it, pass --uninstaller, "
                           "or build the mingw preset");
}

}  // namespace setupkit
