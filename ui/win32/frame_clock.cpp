/*
 * Grants a call once 15 ms have passed since the last granted one; refused calls leave last_
 * alone, so they do not postpone the next.
 */
#include "ui/win32/frame_clock.h"

#include <windows.h>

namespace ui::win32 {
namespace {

constexpr ULONGLONG kFrameMilliseconds = 15;

}  // namespace

bool FrameClock::Due() {
  const ULONGLONG now = GetTickCount64();
  if (now - last_ < kFrameMilliseconds)
    return false;
  last_ = now;
  return true;
}

}  // namespace ui::win32
