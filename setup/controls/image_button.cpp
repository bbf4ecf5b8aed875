/*
 * Draws a picture button and tracks its mouse state. Two values decide the look: `state_` (normal,
 * down, disabled) and `pointerOver_`, and the button counts as pressed only when it is down with
 * the pointer over it. Mouse and enabled events change these values and invalidate the control;
 * Paint then picks the picture and computes the positions anew. The disabled picture is derived
 * from the normal one, so it is rebuilt when that picture is set and again when the button is
 * disabled.
 */
#include "setup/controls/image_button.h"

namespace setup {
namespace {

// How far the picture and caption move while the button is held down under the pointer.
constexpr int kPressedOffset = 2;

}  // namespace

ui::PngPicture MakeDisabledPicture(const ui::PngPicture& normal) {
  ui::PngPicture disabled = normal;
  disabled.AddAlphaChannel();
  // A palette picture gets its transparency table only and stays fully opaque.
  if (disabled.ColorType() == ui::PngColorType::Palette)
    return disabled;
  // Dividing by 3 turns an opaque 255 into 85; values below 3 become 0.
  for (int y = 0; y < disabled.Height(); ++y) {
    ui::AlphaRow row = disabled.AlphaValues(y);
    for (int x = 0; x < row.Size(); ++x)
      row.Set(x, static_cast<std::uint8_t>(row.Get(x) / 3));
  }
  return disabled;
}

ImageButton::ImageButton() {
  SetBounds({0, 0, 23, 23});
}

void ImageButton::SetLayout(ImageButtonLayout layout) {
  layout_ = layout;
  Invalidate();
}

void ImageButton::SetStyle(ImageButtonStyle style) {
  style_ = style;
  Invalidate();
}

void ImageButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void ImageButton::SetFont(const ui::Font& font) {
  font_ = font;
  Invalidate();
}

void ImageButton::SetImageNormal(const ui::PngPicture& picture) {
  normal_ = picture;
  // Must follow the assignment above, as the faded copy is made from the new `normal_`.
  disabled_ = MakeDisabledPicture(normal_);
  Invalidate();
}

void ImageButton::SetImageDown(const ui::PngPicture& picture) {
  down_ = picture;
  Invalidate();
}

void ImageButton::SetImageOver(const ui::PngPicture& picture) {
  over_ = picture;
  Invalidate();
}

const ui::PngPicture& ImageButton::CurrentPicture() const noexcept {
  // The order sets the priority: pressed, then hovered, then disabled. An empty picture falls
  // through, in the end to the normal one, which may itself be empty. Held down with the pointer
  // outside, the button shows the normal picture.
  if (Pressed() && !down_.IsEmpty())
    return down_;
  // Disabling does not clear `pointerOver_`, so Enabled() is needed to keep the hover picture off
  // a disabled button.
  if (pointerOver_ && !over_.IsEmpty() && Enabled())
    return over_;
  if (state_ == ImageButtonState::Disabled && !disabled_.IsEmpty())
    return disabled_;
  return normal_;
}

void ImageButton::ScaleBy(int numerator, int denominator) {
  // The pictures keep their own size; the bounds and the caption's font follow the screen.
  Control::ScaleBy(numerator, denominator);
  // The product is formed in 64 bits so it cannot overflow int; the division truncates, so a
  // height of 13 scaled by 120/96 gives 16.
  font_.Height = static_cast<int>(std::int64_t{font_.Height} * numerator / denominator);
}

void ImageButton::Paint(ui::Canvas& canvas, ui::TextRenderer& text) {
  const int width = Width();
  const int height = Height();
  const ui::PngPicture& picture = CurrentPicture();
  const int pictureWidth = picture.Width();
  int pictureHeight = picture.Height();
  ui::Size textSize;
  if (!caption_.empty()) {
    textSize = text.Measure(font_, caption_);
    // Four extra pixels below the picture. In ImageAbove they separate it from the caption: with
    // height 60, picture 20 and text 16, the picture starts at (60 - 24 - 16) / 2 = 10 and ends at
    // 30, and the caption starts at 34.
    pictureHeight += 4;
  }
  const int offset = Pressed() ? kPressedOffset : 0;
  // Integer division truncates toward zero, as the layout arithmetic wants.
  int imageLeft = (width - pictureWidth) / 2 + offset;
  int textLeft = (width - textSize.Width) / 2 + offset;
  int imageTop = 0;
  int textTop = 0;
  switch (layout_) {
    case ImageButtonLayout::ImageAbove:
      imageTop = (height - pictureHeight - textSize.Height) / 2;
      textTop = imageTop + pictureHeight;
      break;
    case ImageButtonLayout::ImageBelow:
      textTop = (height - pictureHeight - textSize.Height) / 2;
      imageTop = textTop + textSize.Height;
      break;
    case ImageButtonLayout::ImageBackground:
      // Discards the centred position together with its pressed offset.
      imageLeft = 0;
      textTop = (height - textSize.Height) / 2;
      break;
    case ImageButtonLayout::ImageBackgroundVs:
      imageLeft = 0;
      textLeft = textLeft_;
      textTop = textTop_;
      break;
  }
  // The background layouts move the picture down only; the caption column stays in place.
  imageTop += offset;
  // Taken before the offset is added, so the column drawn below does not move when pressed.
  const int columnTop = textTop;
  textTop += offset;

  picture.Draw(canvas, {imageLeft, imageTop});
  if (caption_.empty())
    return;
  ui::Font font = font_;
  if (state_ == ImageButtonState::Disabled)
    font.TextColor = text.GrayTextColor();
  if (layout_ == ImageButtonLayout::ImageBackgroundVs) {
    // The column is as wide as "WW" in the button's font, whatever the caption's length.
    const int columnWidth = text.Measure(font, "WW").Width;
    text.Draw(canvas, font, caption_,
              ui::RectFromEdges(textLeft_, columnTop, textLeft_ + columnWidth, height),
              {ui::TextAlign::Center, true, false, false});
  } else {
    text.Draw(canvas, font, caption_, ui::RectFromEdges(textLeft, textTop, width, height),
              {ui::TextAlign::Left, false, true, false});
  }
}

void ImageButton::SetState(ImageButtonState state) {
  state_ = state;
  Invalidate();
}

void ImageButton::MouseDown(ui::MouseButton button, ui::Point at) {
  if (state_ == ImageButtonState::Normal && button == ui::MouseButton::Left)
    SetState(ImageButtonState::Down);
  Control::MouseDown(button, at);
}

void ImageButton::Click() {
  // Click and MouseUp both release the button, and whichever comes second finds it no longer down.
  // The check also keeps a button disabled in between from being set back to normal.
  if (state_ == ImageButtonState::Down)
    SetState(ImageButtonState::Normal);
  Control::Click();
}

void ImageButton::MouseUp(ui::MouseButton button, ui::Point at) {
  if (state_ == ImageButtonState::Down)
    SetState(ImageButtonState::Normal);
  Control::MouseUp(button, at);
}

void ImageButton::MouseMove(ui::Point at) {
  // The bottom edge counts as inside; the right edge does not.
  const bool inside = at.X >= 0 && at.X < Width() && at.Y >= 0 && at.Y <= Height();
  // Catches a pointer that is inside without MouseEnter having set the flag. While the button is
  // down this is left to MouseEnter.
  if (inside && !pointerOver_ && state_ != ImageButtonState::Down) {
    pointerOver_ = true;
    Invalidate();
  }
  Control::MouseMove(at);
}

void ImageButton::MouseEnter() {
  pointerOver_ = true;
  Invalidate();
  Control::MouseEnter();
}

void ImageButton::MouseLeave() {
  pointerOver_ = false;
  Invalidate();
  Control::MouseLeave();
}

void ImageButton::EnabledChanged() {
  if (!Enabled())
    disabled_ = MakeDisabledPicture(normal_);
  // Enabling gives Normal whatever the state was, so an earlier press is forgotten.
  SetState(Enabled() ? ImageButtonState::Normal : ImageButtonState::Disabled);
}

}  // namespace setup
