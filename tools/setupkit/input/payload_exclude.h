#pragma once
// The description's exclude patterns: which files and folders of the payload folder the
// installer leaves out. A pattern is matched against a path below the payload folder, in UTF-8
// with '/' between its parts: '*' stands for any characters within one part, '?' for one
// character, and a part that is "**" alone for any number of parts, none included. A pattern of
// one part (no '/') matches a name at any depth, as in a .gitignore file: "*.pdb" is "**/*.pdb".
// ASCII letters match either case, as Windows names do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setupkit {

// Why `pattern` cannot be an exclude pattern, or nothing when it can: it must not be empty, use
// '\', start or end with '/', hold an empty part, or a part "." or "..".
std::optional<std::string> ExcludePatternProblem(std::string_view pattern);

// Whether `pattern` matches `path` ("bin/app.pdb") whole.
bool MatchesExcludePattern(std::string_view pattern, std::string_view path);

class ExcludeList {
 public:
  ExcludeList() = default;
  explicit ExcludeList(std::vector<std::string> patterns) : patterns_(std::move(patterns)) {}

  // Whether any pattern matches `path`; for a folder, everything below it is left out.
  bool Excludes(std::string_view path) const;

 private:
  std::vector<std::string> patterns_;
};

}  // namespace setupkit
