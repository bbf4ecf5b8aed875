/*
 * Walks paths and names one character at a time, so that the second byte of a double-byte
 * character is not taken for a backslash or a letter. SplitPath and ParentDirectory share one scan
 * for the last separator and differ in whether they keep it.
 */
#include "common/bytes/dbcs.h"

namespace common {

LeadByteSet::LeadByteSet(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> ranges) {
  for (const auto& [first, last] : ranges)
    AddRange(first, last);
}

void LeadByteSet::AddRange(std::uint8_t first, std::uint8_t last) {
  // The counter is wider than a byte: with last at 0xFF, a byte would wrap to 0 and the loop would
  // never end.
  for (unsigned byte = first; byte <= last; ++byte)
    lead_.set(byte);
}

LeadByteSet LeadByteSet::ForCodePage(unsigned codePage) {
  switch (codePage) {
    case 936:  // GBK
    case 949:  // Unified Hangul Code
    case 950:  // Big5
      return LeadByteSet{{0x81, 0xFE}};
    case 932:  // Shift-JIS
      return LeadByteSet{{0x81, 0x9F}, {0xE0, 0xFC}};
    default:
      return LeadByteSet{};
  }
}

namespace {

// The offset just behind the last backslash of `path`, 0 when there is none.
std::size_t AfterLastSeparator(std::string_view path, const LeadByteSet& leadBytes) {
  const Characters characters(path, leadBytes);
  std::size_t afterSeparator = 0;
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    // Compares a whole character: with 0x81 as a lead byte, 81 5C is one two-byte view and does
    // not match.
    if (*it == "\\")
      afterSeparator = it.Offset() + 1;
  }
  return afterSeparator;
}

}  // namespace

PathParts SplitPath(std::string_view path, const LeadByteSet& leadBytes) {
  const std::size_t afterSeparator = AfterLastSeparator(path, leadBytes);
  return {std::string(path.substr(0, afterSeparator)), std::string(path.substr(afterSeparator))};
}

std::string_view ParentDirectory(std::string_view path, const LeadByteSet& leadBytes) {
  const std::size_t afterSeparator = AfterLastSeparator(path, leadBytes);
  // Without the test for 0, the subtraction would wrap and return the whole path.
  return path.substr(0, afterSeparator == 0 ? 0 : afterSeparator - 1);
}

std::string FoldAsciiCase(std::string_view text, const LeadByteSet& leadBytes) {
  std::string folded;
  folded.reserve(text.size());
  for (const std::string_view character : Characters(text, leadBytes)) {
    if (character.size() == 1)
      folded += AsciiUpper(character.front());
    else
      folded += character;
  }
  return folded;
}

}  // namespace common
