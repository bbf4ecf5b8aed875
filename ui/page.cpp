/*
 * Paints a page in two parts: the bottom run of static children from a cached image, the children
 * above them directly. The change hooks only clear cacheValid_; the next Paint that needs the
 * cache composes it again.
 */
#include "ui/page.h"

namespace ui {

// Hidden children are passed over without ending the layer: static, hidden, static, button gives
// 3, while button, static gives 0.
std::size_t Page::CachedLayerEnd() const {
  std::size_t end = 0;
  for (std::size_t i = 0; i < Children().size(); ++i) {
    const Control& child = *Children()[i];
    if (!child.Visible())
      continue;
    if (!child.IsStaticBackground())
      break;
    end = i + 1;
  }
  return end;
}

void Page::RenderCache(std::size_t layerEnd, TextRenderer& text) {
  cache_ = Image(Width(), Height(), Background());
  Canvas canvas(cache_);
  PaintChildren(canvas, text, 0, layerEnd);
  cachedLayerEnd_ = layerEnd;
  cacheValid_ = true;
}

void Page::Paint(Canvas& canvas, TextRenderer& text) {
  const std::size_t layerEnd = CachedLayerEnd();
  if (layerEnd == 0) {
    Container::Paint(canvas, text);
    return;
  }
  if (!cacheValid_ || layerEnd != cachedLayerEnd_ || cache_.GetSize() != Size{Width(), Height()})
    RenderCache(layerEnd, text);
  canvas.CopyImage(cache_, {0, 0});
  PaintChildren(canvas, text, layerEnd, Children().size());
}

void Page::DescendantInvalidated(const Control& control) {
  // Children above the cached layer are painted afresh each time, so a change in one of them
  // leaves the cache valid.
  for (std::size_t i = 0; i < cachedLayerEnd_ && i < Children().size(); ++i) {
    if (Children()[i].get() == &control) {
      cacheValid_ = false;
      return;
    }
  }
  // The page's own colour lies under the cached layer.
  if (&control == this)
    cacheValid_ = false;
}

}  // namespace ui
