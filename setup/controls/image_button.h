#pragma once
// The image button: a windowless control that draws one of its PNG pictures (normal, over, down,
// or the faded disabled copy of the normal one) with their transparency, optionally with a
// caption, and turns mouse input into clicks. Every button of the installer window, its progress
// bar and the tick of the success page are image buttons.

#include <cstdint>
#include <string>

#include "ui/control.h"
#include "ui/png_picture.h"

namespace setup {

enum class ImageButtonLayout : std::uint8_t {
  ImageAbove = 0,
  ImageBelow = 1,
  ImageBackground = 2,
  ImageBackgroundVs = 3,
};

// Kept for the window design; both styles draw the same, the pictures being the whole look.
enum class ImageButtonStyle : std::uint8_t { Default = 0, Flat = 1 };

enum class ImageButtonState : std::uint8_t { Normal = 0, Down = 1, Disabled = 2 };

// The disabled picture: a copy of `normal` with an alpha channel added and, unless it is a
// palette picture, every alpha value divided by 3.
ui::PngPicture MakeDisabledPicture(const ui::PngPicture& normal);

class ImageButton : public ui::Control {
 public:
  // A 23 x 23 button at (0, 0), layout ImageAbove, state normal, all pictures empty.
  ImageButton();

  ImageButtonLayout Layout() const noexcept { return layout_; }
  void SetLayout(ImageButtonLayout layout);
  ImageButtonStyle Style() const noexcept { return style_; }
  void SetStyle(ImageButtonStyle style);
  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(std::string caption);
  // The caption column of ImageBackgroundVs; stored without a repaint.
  void SetTextLeft(int textLeft) noexcept { textLeft_ = textLeft; }
  void SetTextTop(int textTop) noexcept { textTop_ = textTop; }
  const ui::Font& GetFont() const noexcept { return font_; }
  void SetFont(const ui::Font& font);

  // Each setter copies the picture into the button's own. Setting the normal picture also
  // rebuilds the disabled one.
  void SetImageNormal(const ui::PngPicture& picture);
  void SetImageDown(const ui::PngPicture& picture);
  void SetImageOver(const ui::PngPicture& picture);

  ImageButtonState State() const noexcept { return state_; }
  bool PointerOver() const noexcept { return pointerOver_; }
  // Held down with the pointer over it: the picture and caption move by the pressed offset.
  bool Pressed() const noexcept { return state_ == ImageButtonState::Down && pointerOver_; }
  // The picture the button draws now.
  const ui::PngPicture& CurrentPicture() const noexcept;

  void ScaleBy(int numerator, int denominator) override;
  void Paint(ui::Canvas& canvas, ui::TextRenderer& text) override;

  void MouseDown(ui::MouseButton button, ui::Point at) override;
  void MouseUp(ui::MouseButton button, ui::Point at) override;
  void MouseMove(ui::Point at) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;

 protected:
  void EnabledChanged() override;

 private:
  void SetState(ImageButtonState state);

  ImageButtonStyle style_ = ImageButtonStyle::Default;
  bool pointerOver_ = false;
  std::string caption_;
  ImageButtonLayout layout_ = ImageButtonLayout::ImageAbove;
  ImageButtonState state_ = ImageButtonState::Normal;
  ui::PngPicture down_;
  ui::PngPicture normal_;
  ui::PngPicture disabled_;
  ui::PngPicture over_;
  std::int32_t textLeft_ = 0;
  std::int32_t textTop_ = 0;
  ui::Font font_;
};

}  // namespace setup
