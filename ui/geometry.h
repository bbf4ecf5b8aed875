#pragma once
// Points, sizes and rectangles in pixels, with the few operations the window framework needs.

#include <algorithm>

namespace ui {

struct Point {
  int X = 0;
  int Y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int Width = 0;
  int Height = 0;

  bool operator==(const Size&) const = default;
};

// Left and top edge plus width and height; right and bottom are exclusive.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  int Right() const noexcept { return Left + Width; }
  int Bottom() const noexcept { return Top + Height; }
  bool IsEmpty() const noexcept { return Width <= 0 || Height <= 0; }
  bool Contains(Point p) const noexcept {
    return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom();
  }
  Rect Offset(int dx, int dy) const noexcept { return {Left + dx, Top + dy, Width, Height}; }

  bool operator==(const Rect&) const = default;
};

inline Rect RectFromEdges(int left, int top, int right, int bottom) noexcept {
  return {left, top, right - left, bottom - top};
}

// The common part of two rectangles; empty (zero size) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) noexcept {
  const int left = std::max(a.Left, b.Left);
  const int top = std::max(a.Top, b.Top);
  const int right = std::min(a.Right(), b.Right());
  const int bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top)
    return {left, top, 0, 0};
  return RectFromEdges(left, top, right, bottom);
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect Union(const Rect& a, const Rect& b) noexcept {
  if (a.IsEmpty())
    return b;
  if (b.IsEmpty())
    return a;
  return RectFromEdges(std::min(a.Left, b.Left), std::min(a.Top, b.Top),
                       std::max(a.Right(), b.Right()), std::max(a.Bottom(), b.Bottom()));
}

}  // namespace ui
