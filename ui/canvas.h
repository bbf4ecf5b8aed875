#pragma once
// A drawing surface over 32-bit BGRA pixels (an in-memory picture or a back-buffer DIB).
// A canvas has an origin and a clip rectangle, so a control draws in its own coordinates and
// never outside its bounds or the rectangle being repainted.

#include <cstdint>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/image.h"

namespace ui {

class Canvas {
 public:
  // The whole of a surface of `width` x `height` pixels, rows `stride` pixels apart.
  Canvas(Color* pixels, int width, int height, int stride);
  explicit Canvas(Image& image);

  // A canvas whose origin is `area`'s top-left corner (given in this canvas's coordinates),
  // clipped to `area` and to this canvas's clip.
  Canvas Within(const Rect& area) const;
  // The same origin, clipped further to `area` (in this canvas's coordinates).
  Canvas ClippedTo(const Rect& area) const;

  // The clip rectangle in this canvas's coordinates; empty when nothing can be drawn.
  Rect ClipRect() const noexcept { return clip_.Offset(-origin_.X, -origin_.Y); }
  bool IsClippedAway() const noexcept { return clip_.IsEmpty(); }
  // Where this canvas's (0, 0) lies on the surface, and the clip in surface coordinates: what a
  // system drawing call on the same surface needs.
  Point SurfaceOrigin() const noexcept { return origin_; }
  Rect SurfaceClip() const noexcept { return clip_; }
  const Color* SurfacePixels() const noexcept { return pixels_; }

  void FillRect(const Rect& area, Color color);
  // Draws `image` at its own size with its top-left corner at `at`, blending per-pixel alpha.
  void BlendImage(const Image& image, Point at);
  // Copies `image` at its own size to `at`, alpha ignored (opaque pictures, cached layers).
  void CopyImage(const Image& image, Point at);

 private:
  Canvas(Color* pixels, int stride, Point origin, Rect clip) noexcept
      : pixels_(pixels), stride_(stride), origin_(origin), clip_(clip) {}

  // The part of `image` placed at `at` that lies in the clip, in surface coordinates.
  Rect VisiblePart(const Image& image, Point at) const noexcept;
  // Calls `drawRow(source, target, width)` for each row of the visible part of `image` at `at`.
  template <typename DrawRow>
  void ForEachVisibleRow(const Image& image, Point at, DrawRow drawRow) const;
  Color* SurfaceRow(int y) const noexcept {
    return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  }

  Color* pixels_;
  int stride_;
  Point origin_;
  Rect clip_;
};

// `source` over `target` with the source's straight alpha; the result is opaque.
Color BlendPixel(Color target, Color source) noexcept;

}  // namespace ui
