/*
 * Splits the process's own UTF-16 command line and converts each argument to UTF-8, ignoring the
 * parameters passed in. Utf8Console switches the console's output code page for its lifetime, with
 * 0 in previous_ meaning that there is nothing to set back.
 */
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/command_line.h"
#include "tools/setupkit/system/windows_text.h"

namespace setupkit {

std::vector<std::string> Utf8Arguments(int, char**) {
  // CommandLineToArgvW returns the pointers and the strings in one block, which a single LocalFree
  // call releases.
  struct LocalFreer {
    void operator()(wchar_t** arguments) const noexcept { LocalFree(arguments); }
  };
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalFreer> arguments(
      CommandLineToArgvW(GetCommandLineW(), &count));
  if (!arguments)
    throw InputError("cannot read the command line: " + SystemReason(GetLastError()));
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    const auto text = Utf8FromWide(arguments.get()[i]);
    if (!text)
      throw InputError("argument " + std::to_string(i) + " is no valid Unicode text");
    out.push_back(*text);
  }
  return out;
}

Utf8Console::Utf8Console() : previous_(GetConsoleOutputCP()) {
  if (previous_ != 0)
    (void)SetConsoleOutputCP(CP_UTF8);  // without a console there is nothing to set
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0)
    (void)SetConsoleOutputCP(previous_);  // the user's console as it was
}

}  // namespace setupkit
