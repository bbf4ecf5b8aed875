/*
 * Holds the estimate of a label's size to exact pixels, from single characters up to the built-in
 * texts. Character widths add up to a line, lines are broken by the rule of the box, and the lines
 * and widest width that result are compared with the box to give a problem in words, or none. The
 * later tests build on the widths fixed in the first, so a changed character width shows up in all
 * of them.
 */
#include "common/texts/text_width.h"

#include <gtest/gtest.h>

#include <string>

#include "common/texts/localized_texts.h"
#include "common/texts/window_texts.h"

namespace common {
namespace {

const WindowScript kWestern = WindowScript::ForCodePage(1252);
const WindowScript kGbk = WindowScript::ForCodePage(936);

// At 13 pixels MS Sans Serif's 'W' (1417 units of 2048) is 9 pixels, 'i' (157) 1 and the blank
// (315) 2; the widest ASCII character, '@' (1575), is 10.
TEST(TextWidth, EachCharacterByItsKind) {
  // Each character is rounded to whole pixels before the sum. Half an em at 13 pixels is 6.5, so
  // under GBK 'i' and the blank grow from 1 and 2 to 7, while 'W' keeps its 9.
  const struct {
    const char* Label;
    std::string Line;
    const WindowScript& Script;
    int Expected;
  } cases[] = {
      {"ASCII by its advance", "Wi W", kWestern, 9 + 1 + 2 + 9},
      {"ASCII under a Chinese face at least half an em", "Wi W", kGbk, 9 + 7 + 7 + 9},
      {"double-byte character a whole em", "\xB0\xB2\xD7\xB0", kGbk, 13 + 13},  // 安装
      {"single-byte character outside ASCII as the widest", "\xA9W", kWestern, 10 + 9},
      {"lead byte at the end as a character of its own", "W\xB0", kGbk, 9 + 10},
      {"nothing", "", kWestern, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(EstimateLineWidth(c.Line, 13, c.Script), c.Expected);
  }
  // 'W' at 24 pixels: 1417 * 24 / 2048 = 16.6.
  EXPECT_EQ(EstimateLineWidth("WW", 24, kWestern), 34);
  // The three heights agree with five quarters of the font size rounded up: 16.25 to 17, 18.75 to
  // 19, and 30 exactly.
  EXPECT_EQ(LineHeight(13), 17);
  EXPECT_EQ(LineHeight(15), 19);
  EXPECT_EQ(LineHeight(24), 30);
}

TEST(TextWidth, LinesOfAWrappedBoxAndOfOneThatBreaksAtLineEnds) {
  const auto wrapped = [](int width) {
    return LabelBox{0, 0, width, 100, 13, LabelLines::WordWrap};
  };
  // Narrower than the 98 pixels of its longest line below (five "WW" of 18 and four blanks of 2),
  // to show that such a line is neither wrapped nor clipped in the estimate.
  const LabelBox lineEnds{0, 0, 40, 100, 13, LabelLines::LineEnds};
  const struct {
    const char* Label;
    std::string Text;
    LabelBox Box;
    const WindowScript& Script;
    // A word too wide for the box fills whole lines: "WWWWW" is 45 pixels, so it takes three lines
    // of 20, reports the box's width, and pushes the last "W" to a fourth. A line end at the very
    // end of the text counts an empty line, hence 3 for "WW WW\r\nW\r\n".
    int Lines;
    int Width;
  } cases[] = {
      // "WW" is 18 pixels, "WW WW" 38.
      {"two words to a line", "WW WW WW", wrapped(38), kWestern, 2, 38},
      {"one pixel short of two", "WW WW WW", wrapped(37), kWestern, 3, 18},
      {"blanks between words that break are dropped", "WW     WW", wrapped(30), kWestern, 2, 18},
      {"a word wider than the box takes whole lines", "WWWWW W", wrapped(20), kWestern, 4, 20},
      {"double-byte characters break anywhere", "\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC", wrapped(30),
       kGbk, 2, 26},
      {"a word then a double-byte character", "WW\xB0\xB2", wrapped(20), kGbk, 2, 18},
      {"each line end starts a line", "WW WW\r\nW\r\n", wrapped(100), kWestern, 3, 38},
      {"no wrap between line ends", "WW WW WW WW WW\r\nW", lineEnds, kWestern, 2, 98},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const LabelEstimate estimate = EstimateLabel(c.Text, c.Box, c.Script);
    EXPECT_EQ(estimate.Lines, c.Lines);
    EXPECT_EQ(estimate.Width, c.Width);
    // 17 is the line height at 13 pixels; the height follows the lines alone and is not cut to the
    // box.
    EXPECT_EQ(estimate.Height, c.Lines * 17);
  }
}

// No value means that the text fits, and a text that fills its box exactly still does: two lines
// of 17 fit 34 pixels, three need 51 and miss 50 by one. A label of one line is judged by width
// alone, so its height of 1 raises no problem.
TEST(TextWidth, AProblemNamesTheEstimateAndTheBox) {
  const struct {
    const char* Label;
    std::string Text;
    LabelBox Box;
    std::optional<std::string> Expected;
  } cases[] = {
      {"one line that fits to the pixel", "WW", {0, 0, 18, 1, 13, LabelLines::One}, std::nullopt},
      {"one line a pixel too wide",
       "WW",
       {0, 0, 17, 1, 13, LabelLines::One},
       "is about 18 px wide; its label holds 17 px"},
      {"a line of several too wide",
       "W\r\nWW",
       {0, 0, 17, 100, 13, LabelLines::LineEnds},
       "has a line that is about 18 px wide; its label holds 17 px"},
      {"lines that fill the height",
       "W\r\nW",
       {0, 0, 17, 34, 13, LabelLines::LineEnds},
       std::nullopt},
      {"a line more than the height holds",
       "W\r\nW\r\nW",
       {0, 0, 17, 50, 13, LabelLines::LineEnds},
       "takes 3 lines of 17 px, about 51 px; its label holds 50 px"},
      {"wrapped lines more than the height holds",
       "WW WW",
       {0, 0, 20, 33, 13, LabelLines::WordWrap},
       "takes 2 lines of 17 px, about 34 px; its label holds 33 px"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(LabelFitProblem(c.Text, c.Box, kWestern), c.Expected);
  }
}

// The estimate is only worth as much as it admits what the window shows already: every built-in
// text of a label fits its box, each language under the code page its texts are stored in.
TEST(TextWidth, EveryBuiltInTextFitsItsLabel) {
  // Indexed by the language number, so the order must follow the numbering that the loops below
  // run through.
  const WindowScript scripts[] = {kWestern, kGbk, WindowScript::ForCodePage(950)};
  for (const TextRoleFacts& role : TextRoles()) {
    // A role without a box has no label to measure, and the pointer is dereferenced below.
    if (role.Box == nullptr)
      continue;
    for (int language = kEnglish; language <= kTraditionalChinese; ++language) {
      SCOPED_TRACE(std::string(role.Key) + " in language " + std::to_string(language));
      const std::string text = *BuiltInText(role.Role, language);
      EXPECT_EQ(LabelFitProblem(text, *role.Box, scripts[language]), std::nullopt);
    }
  }
  // The message page shows the installation directory's text before any message.
  for (int language = kEnglish; language <= kTraditionalChinese; ++language) {
    EXPECT_EQ(LabelFitProblem(*BuiltInText(TextRole::InstallationDirectory, language), kMessageBox,
                              scripts[language]),
              std::nullopt);
  }
}

}  // namespace
}  // namespace common
