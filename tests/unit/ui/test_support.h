#pragma once
// Test doubles for the window framework: a text renderer with fixed-size glyphs that records what
// it draws, and a form host that records repaint requests and capture changes.

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/text.h"

namespace ui::testing {

class FakeTextRenderer : public TextRenderer {
 public:
  static constexpr int kGlyphWidth = 6;
  static constexpr int kGlyphHeight = 10;
  static constexpr Color kGray = Rgb(109, 109, 109);

  struct DrawCall {
    std::string Text;
    Rect Box;  // in the canvas's coordinates
    TextLayout Layout;
    Color TextColor;
  };

  Size Measure(const Font&, std::string_view text) override {
    return {static_cast<int>(text.size()) * kGlyphWidth, kGlyphHeight};
  }
  void Draw(Canvas&, const Font& font, std::string_view text, const Rect& box,
            TextLayout layout) override {
    Calls.push_back({std::string(text), box, layout, font.TextColor});
  }
  Color GrayTextColor() const override { return kGray; }

  std::vector<DrawCall> Calls;
};

class RecordingHost : public FormHost {
 public:
  void InvalidateArea(const Rect& area) override { Invalidated.push_back(area); }
  void SetMouseCapture(bool captured) override { Captured = captured; }

  // The union of every area asked for since the last call.
  Rect TakeInvalidated() {
    Rect all;
    for (const Rect& r : Invalidated)
      all = Union(all, r);
    Invalidated.clear();
    return all;
  }

  std::vector<Rect> Invalidated;
  bool Captured = false;
};

}  // namespace ui::testing
