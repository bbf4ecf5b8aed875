#pragma once
// Moving a borderless window with the mouse: a press in the window's top band hands the pointer
// to the system's window move, as if the caption were dragged.

namespace ui::win32 {

class FormWindow;

// Height of the band, in pixels whatever the screen's resolution.
inline constexpr int kWindowDragBand = 50;

// When `y` (in the coordinates of the control that got the press) is above the band's lower
// edge: releases the mouse capture and starts the system's move of `window`, which follows the
// pointer until the button is released. Otherwise nothing happens.
void StartWindowDrag(FormWindow& window, int y);

}  // namespace ui::win32
