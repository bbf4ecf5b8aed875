/*
 * Composes a label and a gauge into small in-memory surfaces and checks the pixels and the text
 * calls that result. A fake text renderer records each caption with its box, layout and colour, so
 * text is checked without fonts. The repaint test uses a recording host instead and watches which
 * position changes make the gauge ask for a repaint.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/label.h"

namespace ui {
namespace {

using testing::FakeTextRenderer;

TEST(Label, DrawsItsCaptionInItsBoxAndGreyWhenItOrItsPageIsDisabled) {
  Form form;
  form.SetClientSize({100, 50});
  auto& page = form.Add<Container>();
  page.SetBounds({0, 0, 100, 50});
  auto& label = page.Add<Label>();
  label.SetBounds({10, 5, 60, 30});
  label.SetCaption("Hint\r\nline two");
  label.SetFontColor(Rgb(0, 0, 128));
  label.SetWordWrap(true);
  Image surface(100, 50);
  Canvas canvas(surface);
  FakeTextRenderer text;

  // Both flags must be true for the label to keep its own colour; in the last row the label is
  // enabled and only its page turns it grey.
  const struct {
    bool labelEnabled;
    bool pageEnabled;
    Color expected;
  } cases[] = {{true, true, Rgb(0, 0, 128)},
               {false, true, FakeTextRenderer::kGray},
               {true, false, FakeTextRenderer::kGray}};
  for (const auto& c : cases) {
    label.SetEnabled(c.labelEnabled);
    page.SetEnabled(c.pageEnabled);
    text.Calls.clear();
    form.Compose(canvas, text, {0, 0, 100, 50});
    ASSERT_EQ(text.Calls.size(), 1u);
    EXPECT_EQ(text.Calls[0].Text, "Hint\r\nline two");
    // The box is in the label's own coordinates, so it starts at (0, 0) and not at (10, 5).
    EXPECT_EQ(text.Calls[0].Box, (Rect{0, 0, 60, 30}));
    EXPECT_TRUE(text.Calls[0].Layout.WordWrap);
    EXPECT_EQ(text.Calls[0].TextColor, c.expected);
  }
}

TEST(Gauge, FillsPositionOverMaximumAndWritesTheTruncatedPercentage) {
  const struct {
    int position;
    int maxValue;
    // 100 * position / maximum, truncated: 2 of 3 gives 66, and 999 of 1000 gives 99, so a full
    // bar means a finished one. A maximum of 0 counts as empty.
    int filledColumns;  // of the 100 inside the frame
    const char* text;
  } cases[] = {
      {0, 3, 0, "0%"},     {1, 3, 33, "33%"}, {2, 3, 66, "66%"},
      {3, 3, 100, "100%"}, {5, 0, 0, "0%"},   {999, 1000, 99, "99%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Form form;
    // 100 columns plus one frame column at each side, so one filled column equals one percent.
    form.SetClientSize({102, 10});
    auto& gauge = form.Add<Gauge>();
    gauge.SetBounds({0, 0, 102, 10});
    gauge.SetForeColor(Rgb(0, 128, 0));
    gauge.SetBackColor(Rgb(255, 255, 255));
    gauge.SetMaxValue(c.maxValue);
    gauge.SetPosition(c.position);
    Image surface(102, 10);
    Canvas canvas(surface);
    FakeTextRenderer text;
    form.Compose(canvas, text, {0, 0, 102, 10});
    int filled = 0;
    // Starts at 1 and ends at 100 to leave out the frame columns 0 and 101.
    for (int x = 1; x <= 100; ++x)
      filled += surface.At(x, 5) == Rgb(0, 128, 0) ? 1 : 0;
    EXPECT_EQ(filled, c.filledColumns);
    ASSERT_EQ(text.Calls.size(), 1u);
    EXPECT_EQ(text.Calls[0].Text, c.text);
    EXPECT_EQ(text.Calls[0].Layout.Align, TextAlign::Center);
  }
}

TEST(Gauge, AsksForARepaintOnlyWhenTheFillOrThePercentageChanges) {
  Form form;
  testing::RecordingHost host;
  form.SetHost(&host);
  form.SetClientSize({400, 20});
  auto& gauge = form.Add<Gauge>();
  gauge.SetBounds({10, 5, 102, 10});  // 100 columns inside the frame
  gauge.SetMaxValue(1000);
  gauge.SetPosition(1000);
  host.Invalidated.clear();
  // Position by position down from 1000: every tenth step moves a column, and with it the
  // percentage, which changes at the same positions; the others change nothing on screen.
  int repaints = 0;
  for (int position = 999; position >= 0; --position) {
    gauge.SetPosition(position);
    const bool asked = !host.Invalidated.empty();
    // Position 990 still gives 99 % and 989 gives 98 %, so the change falls on positions ending in
    // 9.
    EXPECT_EQ(asked, position % 10 == 9) << "position " << position;
    if (asked) {
      // Taking the rectangle also empties the record, which the check in the next step relies on.
      EXPECT_EQ(host.TakeInvalidated(), (Rect{10, 5, 102, 10})) << "position " << position;
      ++repaints;
    }
  }
  EXPECT_EQ(repaints, 100);
  // A percentage that changes without the fill: 3 columns, so the fill moves at 34 and 67 %.
  gauge.SetBounds({10, 5, 5, 10});
  gauge.SetMaxValue(100);
  gauge.SetPosition(10);
  host.Invalidated.clear();
  gauge.SetPosition(11);
  EXPECT_FALSE(host.Invalidated.empty()) << "11 %, still no column filled";
}

}  // namespace
}  // namespace ui
