/*
 * Builds the frame common to the uninstaller's windows. The constructor sizes the form, adds one
 * page covering it, and puts the background, icon, title and close picture on that page through
 * the same helpers that callers use for their own controls. Bounds are given in design units, so
 * scaling comes last, once the controls exist.
 */
#include "uninstall/uninstaller_window.h"

#include "platform/dpi.h"
#include "platform/resources.h"
#include "ui/jpeg_decode.h"
#include "ui/png_picture.h"
#include "ui/win32/window_drag.h"
#include "ui/win32/window_fonts.h"
#include "uninstall/app_icon.h"
#include "uninstall/artwork.h"

namespace uninstall {
namespace {

constexpr ui::Color kTitleColor = ui::Rgb(255, 255, 255);

ui::Font LabelFont(ui::Color color) {
  return ui::win32::WindowFont(13, color);
}

}  // namespace

UninstallerWindow::UninstallerWindow(const WindowDesign& design, const std::string& title)
    : window_(title) {
  ui::Form& form = window_.Model();
  form.SetClientSize(design.ClientSize);
  // The form inside window_ holds the page, and page_ only points to it. It must be set before
  // AddPicture or AddLabel runs, as both add to it.
  page_ = &form.Add<ui::Page>();
  page_->SetBounds({0, 0, design.ClientSize.Width, design.ClientSize.Height});
  // The handler captures this, and three controls keep a copy; the deleted copy operations keep
  // the object from being duplicated with handlers that point at the first one.
  const auto drag = [this](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window_, at.Y);
  };

  auto& background = page_->Add<ui::Picture>();  // Image1
  background.SetBounds({0, 0, design.ClientSize.Width, design.ClientSize.Height});
  background.SetImage(ui::DecodeJpeg(platform::OpenResource(design.Background), "background"));
  background.OnMouseDown = drag;
  auto& icon = page_->Add<ui::Picture>();  // Image2, DrawAppIcon
  icon.SetBounds({8, 6, 27, 24});
  icon.SetImage(AppIconImage());
  icon.OnMouseDown = drag;
  auto& titleLabel = AddLabel(design.TitleBounds, title, kTitleColor);  // Label1
  titleLabel.OnMouseDown = drag;
  // The close picture gets neither a drag nor a click handler here; the window's user sets the
  // click through ClosePicture().
  close_ = &AddPicture(kClosePicture, design.CloseBounds);  // Image_close
}

ui::Picture& UninstallerWindow::AddPicture(int resource, ui::Rect bounds,
                                           std::function<void()> onClick) {
  auto& picture = page_->Add<ui::Picture>();
  picture.SetBounds(bounds);
  picture.SetImage(
      ui::PngPicture::Load(platform::OpenResource(resource), "picture " + std::to_string(resource))
          .Pixels());
  picture.OnClick = std::move(onClick);
  return picture;
}

ui::Label& UninstallerWindow::AddLabel(ui::Rect bounds, std::string caption, ui::Color color,
                                       ui::TextAlign align) {
  auto& label = page_->Add<ui::Label>();
  label.SetBounds(bounds);
  label.SetFont(LabelFont(color));
  label.SetAlignment(align);
  label.SetCaption(std::move(caption));
  return label;
}

void UninstallerWindow::ScaleToScreen() {
  // The design assumes 96 pixels per inch, so at 144 the factor is 1.5 and the icon's left edge
  // moves from 8 to 12.
  window_.Model().ScaleToPixelsPerInch(platform::ScreenPixelsPerInch());
}

}  // namespace uninstall
