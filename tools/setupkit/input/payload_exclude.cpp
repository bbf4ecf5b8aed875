/*
 * Decides whether a payload path is left out, by matching it against patterns at two levels.
 * MatchesParts pairs the '/'-separated parts and handles "**"; MatchesName compares a single part
 * and handles '*' and '?'. Both try alternatives by recursion, and a match must use up pattern and
 * path alike. ExcludePatternProblem is the separate check of a pattern's form; the matching
 * functions do not call it.
 */
#include "tools/setupkit/input/payload_exclude.h"

#include <algorithm>

namespace setupkit {
namespace {

// The parts are views into `path`, whose text must outlive them. "a//b" gives an empty middle
// part, and an empty path gives one empty part.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos)
      return parts;
    path.remove_prefix(slash + 1);
  }
}

// The bytes of the UTF-8 character that starts `text`: '?' stands for one character.
std::size_t CharacterLength(std::string_view text) {
  // `text` must not be empty. A lead byte of 0xC3 gives 2; the result is cut to what is left of
  // the text.
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size());
}

// Other bytes stay as they are, so letters beyond ASCII match in their own case only.
char FoldAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// One part against one name: '*' any run of characters, '?' one character.
bool MatchesName(std::string_view pattern, std::string_view name) {
  if (pattern.empty())
    return name.empty();
  if (pattern[0] == '*') {
    const std::string_view rest = pattern.substr(1);
    // Tries the rest of the pattern at each character boundary, starting with an empty run. The
    // end test comes before the step, so CharacterLength never sees an empty text.
    for (std::size_t at = 0;; at += CharacterLength(name.substr(at))) {
      if (MatchesName(rest, name.substr(at)))
        return true;
      if (at >= name.size())
        return false;
    }
  }
  if (name.empty())
    return false;
  if (pattern[0] == '?') {
    return MatchesName(pattern.substr(1), name.substr(CharacterLength(name)));
  }
  return FoldAscii(pattern[0]) == FoldAscii(name[0]) &&
         MatchesName(pattern.substr(1), name.substr(1));
}

// Matches the pattern from part `p` on against the path from part `q` on.
bool MatchesParts(const std::vector<std::string_view>& pattern, std::size_t p,
                  const std::vector<std::string_view>& path, std::size_t q) {
  if (p == pattern.size())
    return q == path.size();
  if (pattern[p] == "**") {
    for (std::size_t skip = q; skip <= path.size(); ++skip) {
      if (MatchesParts(pattern, p + 1, path, skip))
        return true;
    }
    return false;
  }
  // The bound on `q` is tested first because it guards the access to path[q].
  return q < path.size() && MatchesName(pattern[p], path[q]) &&
         MatchesParts(pattern, p + 1, path, q + 1);
}

}  // namespace

std::optional<std::string> ExcludePatternProblem(std::string_view pattern) {
  if (pattern.empty())
    return "is empty";
  if (pattern.find('\\') != std::string_view::npos)
    return "uses '\\'; parts are separated by '/'";
  if (pattern.front() == '/' || pattern.back() == '/')
    return "starts or ends with '/'; patterns are relative to the payload folder";
  for (const std::string_view part : Parts(pattern)) {
    if (part.empty())
      return "holds an empty part (\"//\")";
    if (part == "." || part == "..")
      return "holds a part \"" + std::string(part) + "\"; patterns stay inside the payload folder";
  }
  return std::nullopt;
}

bool MatchesExcludePattern(std::string_view pattern, std::string_view path) {
  // A pattern of one part names a file or folder wherever it lies, as in a .gitignore file.
  if (pattern.find('/') == std::string_view::npos) {
    const std::string anywhere = "**/" + std::string(pattern);
    return MatchesParts(Parts(anywhere), 0, Parts(path), 0);
  }
  return MatchesParts(Parts(pattern), 0, Parts(path), 0);
}

bool ExcludeList::Excludes(std::string_view path) const {
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& pattern) {
    return MatchesExcludePattern(pattern, path);
  });
}

}  // namespace setupkit
