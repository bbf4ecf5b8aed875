/*
 * Checks the pixel arithmetic and clipping that drawing rests on. BlendPixel is compared with a
 * plain formula, the canvas tests draw through nested areas onto a small surface and then inspect
 * its pixels, and the last test covers stretching an image.
 */
#include "ui/canvas.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The reference: each channel (s * a + t * (255 - a)) / 255, rounded to nearest.
std::uint8_t ReferenceChannel(int source, int target, int alpha) {
  // Adding 127 before the division rounds to nearest: source 128 over target 200 at alpha 1 gives
  // 50928 / 255 = 199.7, which must become 200 where plain division gives 199.
  return static_cast<std::uint8_t>((source * alpha + target * (255 - alpha) + 127) / 255);
}

TEST(BlendPixel, MatchesTheRoundedFormulaForEveryAlpha) {
  const Color targets[] = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(12, 200, 99)};
  const Color sources[] = {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(1, 128, 254)};
  for (Color target : targets) {
    for (Color opaque : sources) {
      for (int alpha = 0; alpha <= 255; ++alpha) {
        // Replaces the alpha byte only; the colour channels stay unmultiplied, as the formula
        // expects.
        const Color source = (opaque & 0x00FFFFFFu) | (static_cast<Color>(alpha) << 24);
        const Color blended = BlendPixel(target, source);
        ASSERT_EQ(AlphaOf(blended), 255);
        ASSERT_EQ(RedOf(blended), ReferenceChannel(RedOf(source), RedOf(target), alpha)) << alpha;
        ASSERT_EQ(GreenOf(blended), ReferenceChannel(GreenOf(source), GreenOf(target), alpha));
        ASSERT_EQ(BlueOf(blended), ReferenceChannel(BlueOf(source), BlueOf(target), alpha));
      }
    }
  }
}

// The picture's corner lands at 2 + 1 = 3 on the surface and would reach to 9, but the control
// ends at 2 + 4 = 6, leaving pixels 3 to 5 each way.
TEST(Canvas, DrawsAPictureCutOffAtTheClip) {
  Image surface(10, 10, Rgb(0, 0, 0));
  Canvas whole(surface);
  // A control at (2, 2) of 4 x 4 draws a 6 x 6 picture at (1, 1) of its own coordinates.
  Canvas control = whole.Within({2, 2, 4, 4});
  control.BlendImage(Image(6, 6, Rgb(255, 0, 0)), {1, 1});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 6 && y >= 3 && y < 6;
      EXPECT_EQ(surface.At(x, y), inside ? Rgb(255, 0, 0) : Rgb(0, 0, 0)) << x << "," << y;
    }
  }
}

// The control covers columns 2 to 5, and the repaint area ends before column 3, so one column of
// four rows is left. ClipRect gives it in the control's own coordinates, hence x = 0. The
// oversized fill must then paint exactly those 4 pixels.
TEST(Canvas, NestedAreasKeepTheOuterClip) {
  Image surface(8, 8, Rgb(0, 0, 0));
  Canvas repaint = Canvas(surface).ClippedTo({0, 0, 3, 8});
  Canvas control = repaint.Within({2, 0, 4, 4});
  EXPECT_EQ(control.ClipRect(), (Rect{0, 0, 1, 4}));
  control.FillRect({-5, -5, 50, 50}, Rgb(0, 0, 255));
  int painted = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      painted += surface.At(x, y) == Rgb(0, 0, 255) ? 1 : 0;
  }
  EXPECT_EQ(painted, 4);
  EXPECT_EQ(surface.At(2, 3), Rgb(0, 0, 255));
}

// Each picture just touches an edge from outside: right of column 3, ending before (0, 0), and
// below row 3. An off-by-one in the clipping would colour a pixel.
TEST(Canvas, PictureEntirelyOutsideDrawsNothing) {
  Image surface(4, 4, Rgb(1, 2, 3));
  Canvas canvas(surface);
  canvas.BlendImage(Image(3, 3, Rgb(9, 9, 9)), {4, 0});
  canvas.BlendImage(Image(3, 3, Rgb(9, 9, 9)), {-3, -3});
  canvas.CopyImage(Image(2, 2, Rgb(9, 9, 9)), {0, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(surface.At(x, y), Rgb(1, 2, 3));
  }
}

// Each source pixel covers two target columns, without mixing colours at the border, and the
// single source row fills both rows.
TEST(Image, StretchesByNearestPixel) {
  Image source(2, 1);
  source.At(0, 0) = Rgb(255, 0, 0);
  source.At(1, 0) = Rgb(0, 0, 255);
  const Image wide = source.Stretched({4, 2});
  const Color expected[] = {Rgb(255, 0, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 0, 255)};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(wide.At(x, y), expected[x]);
  }
}

}  // namespace
}  // namespace ui
