#pragma once
// The finished window (TForm3): reports the removal as done.

#include "uninstall/uninstaller_state.h"

namespace uninstall {

// Shows the finished window modally until its OK picture, its close picture, Escape or Enter
// closes it.
void ShowFinished(const UninstallerState& state);

}  // namespace uninstall
