#include "common/texts/text_width.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/texts/ms_sans_serif_widths.h"

namespace common {
namespace {

constexpr int kFirstAscii = 0x20;
constexpr int kLastAscii = 0x7E;

int WidestAscii() {
  return *std::max_element(kMsSansSerifAsciiWidths.begin(), kMsSansSerifAsciiWidths.end());
}

// The advance of one character in font units.
int CharacterUnits(std::string_view character, const WindowScript& script) {
  if (character.size() == 2)
    return kMsSansSerifUnitsPerEm;
  const auto byte = static_cast<std::uint8_t>(character[0]);
  if (byte < kFirstAscii || byte > kLastAscii)
    return byte < 0x80 ? 0 : WidestAscii();
  const int units = kMsSansSerifAsciiWidths[byte - kFirstAscii];
  return script.ChineseFace ? std::max(units, kMsSansSerifUnitsPerEm / 2) : units;
}

int Pixels(int units, int fontHeight) {
  return (units * fontHeight + kMsSansSerifUnitsPerEm / 2) / kMsSansSerifUnitsPerEm;
}

std::vector<std::string_view> SplitAtLineEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return lines;
    text.remove_prefix(end + 2);
  }
}

// Greedy word wrap of one line at `width`: the count of lines and the widest of them.
struct Wrapped {
  int Lines = 1;
  int Widest = 0;
};

Wrapped WrapLine(std::string_view line, int width, int fontHeight, const WindowScript& script) {
  Wrapped out;
  int lineWidth = 0;
  bool lineEmpty = true;
  const auto place = [&](int word, int blanks) {
    if (!lineEmpty && lineWidth + blanks + word <= width) {
      lineWidth += blanks + word;
    } else {
      if (!lineEmpty)
        ++out.Lines;
      // A word wider than the box fills whole lines of its own; the next word starts a new one.
      const int lines = std::max(1, (word + width - 1) / width);
      out.Lines += lines - 1;
      lineWidth = lines > 1 ? width : word;
      lineEmpty = false;
    }
    out.Widest = std::max(out.Widest, lineWidth);
  };
  int word = 0;
  int blanks = 0;
  bool inWord = false;
  bool lineStart = true;  // blanks before the first word stand on the first line
  const auto endWord = [&] {
    if (!inWord)
      return;
    place(word, blanks);
    word = 0;
    blanks = 0;
    inWord = false;
    lineStart = false;
  };
  for (const std::string_view character : Characters(line, script.LeadBytes)) {
    const int pixels = Pixels(CharacterUnits(character, script), fontHeight);
    if (character == " ") {
      endWord();
      (lineStart ? word : blanks) += pixels;
    } else if (character.size() == 2) {
      // A line may break before and after a double-byte character.
      endWord();
      place(word + pixels, blanks);
      word = 0;
      blanks = 0;
      lineStart = false;
    } else {
      word += pixels;
      inWord = true;
    }
  }
  if (inWord || word > 0)
    place(word, blanks);
  return out;
}

}  // namespace

WindowScript WindowScript::ForCodePage(unsigned codePage) {
  return {LeadByteSet::ForCodePage(codePage), codePage == 936 || codePage == 950};
}

int EstimateLineWidth(std::string_view line, int fontHeight, const WindowScript& script) {
  int width = 0;
  for (const std::string_view character : Characters(line, script.LeadBytes))
    width += Pixels(CharacterUnits(character, script), fontHeight);
  return width;
}

int LineHeight(int fontHeight) {
  return (fontHeight * 5 + 3) / 4;
}

LabelEstimate EstimateLabel(std::string_view text, const LabelBox& box,
                            const WindowScript& script) {
  LabelEstimate estimate;
  for (const std::string_view line : SplitAtLineEnds(text)) {
    if (box.Lines == LabelLines::WordWrap) {
      const Wrapped wrapped = WrapLine(line, box.Width, box.FontHeight, script);
      estimate.Lines += wrapped.Lines;
      estimate.Width = std::max(estimate.Width, wrapped.Widest);
    } else {
      estimate.Lines += 1;
      estimate.Width = std::max(estimate.Width, EstimateLineWidth(line, box.FontHeight, script));
    }
  }
  estimate.Height = estimate.Lines * LineHeight(box.FontHeight);
  return estimate;
}

std::optional<std::string> LabelFitProblem(std::string_view text, const LabelBox& box,
                                           const WindowScript& script) {
  const LabelEstimate estimate = EstimateLabel(text, box, script);
  if (box.Lines != LabelLines::WordWrap && estimate.Width > box.Width) {
    return std::string(estimate.Lines > 1 ? "has a line that is" : "is") + " about " +
           std::to_string(estimate.Width) + " px wide; its label holds " +
           std::to_string(box.Width) + " px";
  }
  if (box.Lines != LabelLines::One && estimate.Height > box.Height) {
    return "takes " + std::to_string(estimate.Lines) + " lines of " +
           std::to_string(LineHeight(box.FontHeight)) + " px, about " +
           std::to_string(estimate.Height) + " px; its label holds " + std::to_string(box.Height) +
           " px";
  }
  return std::nullopt;
}

}  // namespace common
