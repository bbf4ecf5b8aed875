#include "ui/win32/gdi_text_renderer.h"

#include "common/bytes/errors.h"

namespace ui::win32 {
namespace {

UINT DrawFlags(TextLayout layout) noexcept {
  // Shows an ampersand as it is instead of underlining the next letter.
  UINT flags = DT_NOPREFIX;
  if (layout.Align == TextAlign::Center)
    flags |= DT_CENTER;
  else if (layout.Align == TextAlign::Right)
    flags |= DT_RIGHT;
  if (layout.WordWrap)
    flags |= DT_WORDBREAK;
  // DT_VCENTER works only together with DT_SINGLELINE, so vertical centring implies one line.
  if (layout.SingleLine || layout.VerticalCenter)
    flags |= DT_SINGLELINE;
  if (layout.VerticalCenter)
    flags |= DT_VCENTER;
  return flags;
}

}  // namespace

Size GdiTextRenderer::Measure(const Font& font, std::string_view text) {
  const HDC dc = buffer_.Dc();
  const HGDIOBJ previous = SelectObject(dc, fonts_.Get(font));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  return {size.cx, size.cy};
}

void GdiTextRenderer::Draw(Canvas& canvas, const Font& font, std::string_view text, const Rect& box,
                           TextLayout layout) {
  if (canvas.SurfacePixels() != buffer_.GetCanvas().SurfacePixels())
    throw common::InvalidArgument("text can only be drawn on the window's back buffer");
  if (canvas.IsClippedAway() || text.empty())
    return;
  const HDC dc = buffer_.Dc();
  const int saved = SaveDC(dc);
  const Rect clip = canvas.SurfaceClip();
  IntersectClipRect(dc, clip.Left, clip.Top, clip.Right(), clip.Bottom());
  SelectObject(dc, fonts_.Get(font));
  SetTextColor(dc, ToColorRef(font.TextColor));
  SetBkMode(dc, TRANSPARENT);
  const Point origin = canvas.SurfaceOrigin();
  RECT rect{origin.X + box.Left, origin.Y + box.Top, origin.X + box.Right(),
            origin.Y + box.Bottom()};
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, DrawFlags(layout));
  RestoreDC(dc, saved);
  // GDI may batch its drawing; the canvas writes the same bits directly next.
  GdiFlush();
}

Color GdiTextRenderer::GrayTextColor() const {
  return FromColorRef(GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace ui::win32
