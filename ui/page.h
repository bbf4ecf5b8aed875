#pragma once
// A page: a panel without bevel that holds the controls of one step of a window. Its bottom layer
// of static controls (the background picture) is composed once into a cache, so a repaint of a
// small area copies the cached pixels and paints only the controls above them.

#include "ui/control.h"
#include "ui/image.h"

namespace ui {

class Page : public Container {
 public:
  void Paint(Canvas& canvas, TextRenderer& text) override;

 protected:
  void DescendantInvalidated(const Control& control) override;
  void OrderChanged() override { cacheValid_ = false; }
  void BoundsChanged() override { cacheValid_ = false; }

 private:
  // Index of the first child that is not in the cached layer.
  std::size_t CachedLayerEnd() const;
  void RenderCache(std::size_t layerEnd, TextRenderer& text);

  Image cache_;
  std::size_t cachedLayerEnd_ = 0;
  bool cacheValid_ = false;
};

}  // namespace ui
