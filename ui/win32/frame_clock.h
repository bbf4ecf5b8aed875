#pragma once
// Paces a window that reports often, such as a progress bar moved once per file. Under Wine each
// paint and each look at the message queue is a round trip to the window system: done per file,
// they made a run of 1,848 small files 10 to 20 % slower. Done at most once a clock tick
// (15.6 ms on Windows), the bar still moves as smoothly as the screen shows it.

#include <cstdint>

namespace ui::win32 {

class FrameClock {
 public:
  // Whether a frame has passed since this last said so; the first call always says so.
  bool Due();

 private:
  std::uint64_t last_ = 0;
};

}  // namespace ui::win32
