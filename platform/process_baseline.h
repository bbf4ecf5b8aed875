#pragma once
// The settings every program of ours makes first in its entry, before anything loads a library,
// touches a drive or shows a window: the installer, the uninstaller, the test programs and the
// benchmarks all start from the same process state.

#include "platform/com_apartment.h"

namespace platform {

class ProcessBaseline {
 public:
  // In this order: DLL search limited to the system directory (no DLL planted beside the program
  // is loaded), heap corruption ends the process, no critical-error box for an empty or dead
  // drive (the caller sees the failed call instead), system DPI awareness (the window design is
  // scaled by the screen's real pixels per inch), and COM for this thread as a single-threaded
  // apartment for the object's lifetime. Raises SystemError when COM cannot start.
  ProcessBaseline();
  ProcessBaseline(const ProcessBaseline&) = delete;
  ProcessBaseline& operator=(const ProcessBaseline&) = delete;

  // Whether the DLL search could be limited to the system directory.
  bool DllSearchLimited() const noexcept { return dllSearchLimited_; }

 private:
  bool dllSearchLimited_;
  ComApartment com_;
};

}  // namespace platform
