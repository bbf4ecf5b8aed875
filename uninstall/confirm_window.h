#pragma once
// The confirmation window (TForm2): asks whether the product is to be removed.

#include "uninstall/uninstaller_state.h"

namespace uninstall {

// Shows the confirmation window modally. True only when the user clicks its Yes picture; No,
// the close picture, Escape or closing the window otherwise give false.
bool ConfirmRemoval(const UninstallerState& state);

}  // namespace uninstall
