/*
 * Tells why a single file name would not work on Windows, as a phrase about the name, or returns
 * nothing when no test objects. The first problem found wins. Slashes and colons are refused, so a
 * whole path does not pass.
 */
#include "tools/setupkit/windows_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace setupkit {

std::optional<std::string> WindowsNameProblem(std::string_view name) {
  if (name.empty())
    return "it is empty";
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without the cast.
    if (static_cast<unsigned char>(c) < 0x20)
      return "it contains a control character";
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      return std::string("it contains the character '") + c + "', which Windows reserves";
  }
  if (name.back() == '.' || name.back() == ' ')
    return "it ends with a dot or a blank, which Windows strips";
  // A device name stays reserved with an extension: "nul .txt" is cut to "nul ", then trimmed and
  // raised to "NUL".
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  // "com1.log" is refused, while "COM0" and "COM10" pass.
  const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                        stem[3] >= '1' && stem[3] <= '9';
  if (numbered || std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end())
    return "it is the name of a Windows device";
  return std::nullopt;
}

}  // namespace setupkit
