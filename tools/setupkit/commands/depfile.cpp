/*
 * Writes a build's dependency file as text: one rule with the target, a colon and the inputs on
 * continued lines, every path passing through the same escaping.
 */
#include "tools/setupkit/commands/depfile.h"

#include "tools/setupkit/errors.h"

namespace setupkit {
namespace {

std::string Escaped(const std::filesystem::path& path) {
  const std::u8string generic = path.generic_u8string();
  const std::string text(generic.begin(), generic.end());
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r')
      throw InputError(text + ": a path with a line end cannot stand in a dependency file");
    if (c == ' ' || c == '#') {
      // Backslashes before a blank or '#' are doubled, so that the blank stays escaped.
      for (std::size_t j = i; j > 0 && text[j - 1] == '\\'; --j)
        out += '\\';
      out += '\\';
    }
    // A dollar sign is written twice, since a single one would start a variable.
    if (c == '$')
      out += '$';
    out += c;
  }
  return out;
}

}  // namespace

std::string DepfileText(const std::filesystem::path& target,
                        const std::vector<std::filesystem::path>& inputs) {
  std::string text = Escaped(target) + ":";
  for (const auto& input : inputs)
    text += " \\\n  " + Escaped(input);
  return text + "\n";
}

}  // namespace setupkit
