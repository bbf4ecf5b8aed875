#pragma once
// The dependency file of a build, in the form make and Ninja read (a compiler's -MD output): the
// installer, a colon, then every file it was made from, so that a build system makes it again
// when any of them changes, a payload file added or removed included.

#include <filesystem>
#include <string>
#include <vector>

namespace setupkit {

// "target: input input ...\n", one input a line after a backslash, each path in UTF-8 with "/"
// and the characters make and Ninja read specially (blank, '#', '$', '\' before them) escaped.
// Raises InputError for a path that such a file cannot hold: one with a line end.
std::string DepfileText(const std::filesystem::path& target,
                        const std::vector<std::filesystem::path>& inputs);

}  // namespace setupkit
