/*
 * Fills rectangles and draws images in a pixel buffer that the canvas points to but does not own,
 * so the buffer must outlive it. Within and ClippedTo derive further canvases over the same
 * pixels, whose clip can only shrink. Each drawing call shifts its area by the origin and cuts it
 * to the clip before it touches a row.
 */
#include "ui/canvas.h"

#include <algorithm>

namespace ui {

Canvas::Canvas(Color* pixels, int width, int height, int stride)
    : Canvas(pixels, stride, {0, 0}, {0, 0, width, height}) {}

Canvas::Canvas(Image& image) : Canvas(image.Data(), image.Width(), image.Height(), image.Width()) {}

Canvas Canvas::Within(const Rect& area) const {
  const Rect surfaceArea = area.Offset(origin_.X, origin_.Y);
  // The origin stays at the area's corner even where the clip cuts that corner off, so a partly
  // hidden control still draws in its right place.
  return Canvas(pixels_, stride_, {surfaceArea.Left, surfaceArea.Top},
                Intersect(clip_, surfaceArea));
}

Canvas Canvas::ClippedTo(const Rect& area) const {
  return Canvas(pixels_, stride_, origin_, Intersect(clip_, area.Offset(origin_.X, origin_.Y)));
}

void Canvas::FillRect(const Rect& area, Color color) {
  const Rect part = Intersect(clip_, area.Offset(origin_.X, origin_.Y));
  if (part.IsEmpty())
    return;
  for (int y = part.Top; y < part.Bottom(); ++y)
    std::fill_n(SurfaceRow(y) + part.Left, part.Width, color);
}

Rect Canvas::VisiblePart(const Image& image, Point at) const noexcept {
  return Intersect(clip_, {origin_.X + at.X, origin_.Y + at.Y, image.Width(), image.Height()});
}

Color BlendPixel(Color target, Color source) noexcept {
  const std::uint32_t alpha = AlphaOf(source);
  if (alpha == 255)
    return source;
  if (alpha == 0)
    return target | 0xFF000000u;
  // White at alpha 128 over black: each field is 255 * 128 + 128 = 32768, then (32768 + 128) >> 8
  // = 128, which gives 0xFF808080. No field exceeds 16 bits, so none carries into its neighbour.
  const std::uint32_t rest = 255 - alpha;
  // Red and blue blended together in one word, green alone: (s * a + t * (255 - a)) / 255.
  const std::uint32_t redBlue =
      ((source & 0xFF00FFu) * alpha + (target & 0xFF00FFu) * rest + 0x800080u);
  const std::uint32_t green = ((source & 0xFF00u) * alpha + (target & 0xFF00u) * rest + 0x8000u);
  // Each field divided by 255, rounded: (x + 128 + ((x + 128) >> 8)) >> 8 is exact for x <= 255 *
  // 255.
  const std::uint32_t rb = ((redBlue + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  const std::uint32_t g = ((green + ((green >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
  return 0xFF000000u | rb | g;
}

template <typename DrawRow>
void Canvas::ForEachVisibleRow(const Image& image, Point at, DrawRow drawRow) const {
  const Rect part = VisiblePart(image, at);
  if (part.IsEmpty())
    return;
  // Skips the source pixels that the clip cut off: an image placed at surface column -10 with a
  // clip from column 0 starts at its own column 10.
  const int sourceLeft = part.Left - (origin_.X + at.X);
  const int sourceTop = part.Top - (origin_.Y + at.Y);
  for (int y = 0; y < part.Height; ++y)
    drawRow(image.Row(sourceTop + y) + sourceLeft, SurfaceRow(part.Top + y) + part.Left,
            part.Width);
}

void Canvas::BlendImage(const Image& image, Point at) {
  ForEachVisibleRow(image, at, [](const Color* source, Color* target, int width) {
    for (int x = 0; x < width; ++x)
      target[x] = BlendPixel(target[x], source[x]);
  });
}

void Canvas::CopyImage(const Image& image, Point at) {
  ForEachVisibleRow(image, at, [](const Color* source, Color* target, int width) {
    std::copy_n(source, width, target);
  });
}

}  // namespace ui
