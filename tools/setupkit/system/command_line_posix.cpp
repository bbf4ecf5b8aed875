/*
 * Copies argv byte for byte, without checking that it is UTF-8, and leaves the console alone.
 */
#include "tools/setupkit/system/command_line.h"

namespace setupkit {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace setupkit
