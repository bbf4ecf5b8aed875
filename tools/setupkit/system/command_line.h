#pragma once
// The command line as UTF-8 text, setupkit's text on every system.

#include <string>
#include <vector>

namespace setupkit {

// The program's arguments, the program's name first. On Windows they are read from the UTF-16
// command line, as `argv` holds them in the ANSI code page, which loses every character that
// code page lacks.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// While it lives, what setupkit prints to a console is shown as UTF-8 (on POSIX terminals it is
// already).
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  [[maybe_unused]] unsigned previous_ = 0;  // the console's output code page before, on Windows
};

}  // namespace setupkit
