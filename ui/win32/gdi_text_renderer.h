#pragma once
// Text of the model's controls drawn by GDI onto the back buffer, through the buffer's memory
// device context. Only canvases over that buffer can be drawn on.

#include "ui/text.h"
#include "ui/win32/back_buffer.h"
#include "ui/win32/font_cache.h"

namespace ui::win32 {

class GdiTextRenderer : public TextRenderer {
 public:
  GdiTextRenderer(BackBuffer& buffer, FontCache& fonts) noexcept : buffer_(buffer), fonts_(fonts) {}

  Size Measure(const Font& font, std::string_view text) override;
  void Draw(Canvas& canvas, const Font& font, std::string_view text, const Rect& box,
            TextLayout layout) override;
  Color GrayTextColor() const override;

 private:
  BackBuffer& buffer_;
  FontCache& fonts_;
};

}  // namespace ui::win32
