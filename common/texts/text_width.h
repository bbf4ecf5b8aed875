#pragma once
// An estimate of how much room a text takes in a label of the installer window, made without the
// window: the advance widths of MS Sans Serif, the window's face, for ASCII, and the square
// glyphs of the Chinese faces for double-byte characters. The builder refuses a vendor's text that
// would not fit its label by this estimate; every built-in text fits it.

#include <optional>
#include <string>
#include <string_view>

#include "common/bytes/dbcs.h"
#include "common/texts/label_boxes.h"

namespace common {

// How the window draws the text of a code page.
struct WindowScript {
  LeadByteSet LeadBytes;  // the bytes that begin a double-byte character
  // Under 936 and 950 the window asks for the code page's Chinese character set, and the font
  // mapper answers with a Chinese face, whose ASCII glyphs may be half an em wide.
  bool ChineseFace = false;

  static WindowScript ForCodePage(unsigned codePage);
};

// The width in pixels of `line` (bytes of the script's code page, no line end) drawn in a font of
// `fontHeight` pixels: each ASCII character its advance width in MS Sans Serif (under a Chinese
// face at least half an em), each double-byte character a whole em, each other byte the widest
// ASCII width, each rounded to whole pixels as the system places glyphs.
int EstimateLineWidth(std::string_view line, int fontHeight, const WindowScript& script);

// The pixels from one line's top to the next in a label of `fontHeight`: a quarter more than the
// character height, for the leading of the faces the font mapper may pick instead.
int LineHeight(int fontHeight);

struct LabelEstimate {
  int Width = 0;   // the widest line, in pixels
  int Lines = 0;   // the lines the label draws
  int Height = 0;  // Lines times the line height, in pixels
};

// How `text` lays out in `box`: split at its CR LF pairs, and in a word-wrapped box each of those
// lines broken greedily between words (at blanks and around double-byte characters) at the
// box's width; a word wider than the box takes as many whole lines as its width needs.
LabelEstimate EstimateLabel(std::string_view text, const LabelBox& box, const WindowScript& script);

// Why `text` does not fit `box`, as "is about 301 px wide; its label holds 278 px", or nothing
// when it fits: a line wider than a box that does not wrap, or more lines than the box's height
// holds (a one-line box is checked for its width alone).
std::optional<std::string> LabelFitProblem(std::string_view text, const LabelBox& box,
                                           const WindowScript& script);

}  // namespace common
