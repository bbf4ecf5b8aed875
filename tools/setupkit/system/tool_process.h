#pragma once
// Running another program (a tool such as osslsigncode) and waiting for it.

#include <filesystem>
#include <string>
#include <vector>

namespace setupkit {

// Runs `arguments` (the first names the program: a name searched on PATH, or a path) with its
// standard output and error going to `log`, and returns its exit status. Its standard input is
// the null device, so that a tool asking for a password fails instead of waiting for a user.
// Raises InputError, with a hint where to get the tool, when it cannot be started.
int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& log);

}  // namespace setupkit
