/*
 * Turns the program's icon into an image with straight, not premultiplied, alpha. GDI draws an
 * icon but does not report its opacity, so AppIconImage has DrawnOver render it on two grounds and
 * works out alpha and colour from the pair, pixel by pixel. Failures throw, and the owning
 * pointers free the GDI objects on the way out.
 */
#include "uninstall/app_icon.h"

#include <windows.h>

#include <memory>

#include "platform/errors.h"
#include "uninstall/artwork.h"

namespace uninstall {
namespace {

constexpr int kIconSize = 32;

struct IconDestroyer {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
struct ObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct DcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};

// The icon drawn over an opaque ground of one colour, as 32-bit pixels top row first.
std::vector<std::uint32_t> DrawnOver(HICON icon, std::uint32_t ground) {
  BITMAPINFO info{};
  // The negative height puts the top row first, matching the y of the image.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kIconSize, -kIconSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const std::unique_ptr<void, ObjectDeleter> bitmap(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const std::unique_ptr<HDC__, DcDeleter> dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc || bits == nullptr)
    platform::ThrowLastError("cannot make a bitmap for the program's icon");
  const HGDIOBJ before = SelectObject(dc.get(), bitmap.get());
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill(pixels, pixels + kIconSize * kIconSize, ground);
  const BOOL drawn = DrawIconEx(dc.get(), 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  // Completes any batched drawing before the pixels are read directly.
  GdiFlush();
  // Copied, because the bits disappear with the bitmap on return.
  std::vector<std::uint32_t> result(pixels, pixels + kIconSize * kIconSize);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first, before the
  // throw below as well.
  SelectObject(dc.get(), before);
  if (!drawn)
    platform::ThrowLastError("cannot draw the program's icon");
  return result;
}

}  // namespace

ui::Image AppIconImage() {
  const std::unique_ptr<HICON__, IconDestroyer> icon(
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAppIcon),
                                    IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
  if (!icon)
    platform::ThrowLastError("cannot load the program's icon");
  // Drawn once over black and once over white: where the two differ, the icon let the ground
  // through, which gives each pixel's opacity.
  const auto black = DrawnOver(icon.get(), 0xFF000000u);
  const auto white = DrawnOver(icon.get(), 0xFFFFFFFFu);
  ui::Image image(kIconSize, kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kIconSize + x);
      // One channel is enough, as both grounds are grey. Green 155 over white and 55 over black
      // lets 100 through, so alpha is 155.
      const int through =
          static_cast<int>((white[i] >> 8) & 0xFF) - static_cast<int>((black[i] >> 8) & 0xFF);
      const int alpha = 255 - std::clamp(through, 0, 255);
      // The top byte is masked off because GDI drawing does not keep a dependable alpha there; the
      // computed one is put in below.
      std::uint32_t colour = black[i] & 0x00FFFFFFu;
      // Opaque pixels already have their true colour, and alpha 0 would divide by zero.
      if (alpha > 0 && alpha < 255) {
        // Over black the drawn colour is colour x alpha: undo that.
        std::uint32_t straight = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          // For the example above 55 x 255 / 155 gives 90. The cap at 255 catches rounding in the
          // drawn values, which would spill into the next channel.
          const std::uint32_t c = std::min<std::uint32_t>(
              255, ((colour >> shift) & 0xFF) * 255 / static_cast<std::uint32_t>(alpha));
          straight |= c << shift;
        }
        colour = straight;
      }
      image.At(x, y) = colour | (static_cast<std::uint32_t>(alpha) << 24);
    }
  }
  return image;
}

}  // namespace uninstall
