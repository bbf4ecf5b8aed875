/*
 * Judges one name in three steps that a lenient and a strict rule share: refused characters, then
 * the ending, then device names. The two rules differ only in the functions they hand to
 * FirstFault, so a change to its order or to the device test reaches both. Names are walked by
 * whole characters, because a second byte may have the value of a backslash.
 */
#include "common/paths/name_rules.h"

#include <algorithm>
#include <array>
#include <string>

namespace common {
namespace {

bool IsSeparatorOrColon(char c) {
  return c == '\\' || c == '/' || c == ':';
}

// The first fault of `name`: a character that `refused` names, then an ending that `badEnding`
// names, then a device name.
std::optional<NameFault> FirstFault(std::string_view name, const LeadByteSet& leadBytes,
                                    bool (*refused)(char),
                                    bool (*badEnding)(std::string_view, const LeadByteSet&)) {
  for (const std::string_view character : Characters(name, leadBytes)) {
    if (character.size() == 1 && refused(character.front()))
      return NameFault{.What = NameFault::Kind::Character, .Refused = character.front()};
  }
  if (badEnding(name, leadBytes))
    return NameFault{.What = NameFault::Kind::Ending};
  if (IsDeviceName(name))
    return NameFault{.What = NameFault::Kind::DeviceName};
  return std::nullopt;
}

}  // namespace

bool IsDeviceName(std::string_view name) {
  // Without a dot, find gives npos and the whole name is the stem. "nul .tar.gz" is cut at its
  // first dot to "nul ", then trimmed and folded to "NUL".
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  // ASCII upper case only: a byte of a double-byte character never makes a device name.
  std::transform(stem.begin(), stem.end(), stem.begin(), AsciiUpper);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  // The size is tested first, so that stem[3] exists; "COM0" and "COM10" both fail.
  const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                        stem[3] >= '1' && stem[3] <= '9';
  return numbered || std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end();
}

bool IsReservedInNames(char c) {
  // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
  // without the cast.
  return static_cast<unsigned char>(c) < 0x20 ||
         std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

bool IsOnlyDotsAndBlanks(std::string_view name) {
  return !name.empty() && name.find_first_not_of(". ") == std::string_view::npos;
}

bool EndsInDotOrBlank(std::string_view name, const LeadByteSet& leadBytes) {
  // Walked from the front, since the last byte alone does not tell whether it is a second byte. An
  // empty name leaves this empty and has no bad ending.
  std::string_view last;
  for (const std::string_view character : Characters(name, leadBytes))
    last = character;
  return last == "." || last == " ";
}

// The lambda only fits IsOnlyDotsAndBlanks to the two-parameter pointer: "a." passes here and
// fails in StrictNameFault.
std::optional<NameFault> SingleNameFault(std::string_view name, const LeadByteSet& leadBytes) {
  return FirstFault(
      name, leadBytes, IsSeparatorOrColon,
      [](std::string_view whole, const LeadByteSet&) { return IsOnlyDotsAndBlanks(whole); });
}

std::optional<NameFault> StrictNameFault(std::string_view name, const LeadByteSet& leadBytes) {
  return FirstFault(name, leadBytes, IsReservedInNames, EndsInDotOrBlank);
}

}  // namespace common
