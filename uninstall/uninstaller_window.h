#pragma once
// What the uninstaller's three windows share: a borderless window centred on the screen with the
// background picture, the program's icon, the title label and the close picture in its top band,
// each of the first three starting the window drag; and the helpers that add their controls.

#include <string>

#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/win32/form_window.h"

namespace uninstall {

struct WindowDesign {
  ui::Size ClientSize;  // at 96 pixels per inch
  int Background;       // resource id of the JPEG background
  ui::Rect TitleBounds;
  ui::Rect CloseBounds;
};

class UninstallerWindow {
 public:
  UninstallerWindow(const WindowDesign& design, const std::string& title);
  UninstallerWindow(const UninstallerWindow&) = delete;
  UninstallerWindow& operator=(const UninstallerWindow&) = delete;

  ui::win32::FormWindow& Window() noexcept { return window_; }
  ui::Picture& ClosePicture() noexcept { return *close_; }
  // The one page that holds the window's controls.
  ui::Page& Page() noexcept { return *page_; }

  // A PNG picture of the resources at `bounds`; `onClick` (may be empty) handles its click.
  ui::Picture& AddPicture(int resource, ui::Rect bounds, std::function<void()> onClick = {});
  // A transparent label in the window's label font (height 13).
  ui::Label& AddLabel(ui::Rect bounds, std::string caption, ui::Color color,
                      ui::TextAlign align = ui::TextAlign::Left);

  // Scales the design to the screen's pixels per inch; call after the last control is added.
  void ScaleToScreen();

 private:
  ui::win32::FormWindow window_;
  ui::Page* page_;
  ui::Picture* close_;
};

}  // namespace uninstall
