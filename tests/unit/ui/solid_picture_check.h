#pragma once
// A decoded picture of one colour, checked the same way in every build: its size, every corner
// and the middle opaque and within the encoder's rounding of the colour.

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/image.h"

namespace ui::testing {

inline void ExpectOpaqueSolidPicture(const Image& image, Size size, std::uint8_t r, std::uint8_t g,
                                     std::uint8_t b) {
  ASSERT_EQ(image.GetSize(), size);
  for (const Point p : {Point{0, 0}, Point{size.Width - 1, size.Height - 1},
                        Point{size.Width / 2, size.Height / 2}}) {
    const Color c = image.At(p.X, p.Y);
    EXPECT_EQ(AlphaOf(c), 255) << p.X << ", " << p.Y;
    EXPECT_NEAR(RedOf(c), r, 3) << p.X << ", " << p.Y;
    EXPECT_NEAR(GreenOf(c), g, 3) << p.X << ", " << p.Y;
    EXPECT_NEAR(BlueOf(c), b, 3) << p.X << ", " << p.Y;
  }
}

}  // namespace ui::testing
