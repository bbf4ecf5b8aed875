#pragma once
// Whether setupkit's output goes to a user's terminal, where a progress line and a summary help,
// or to a file or pipe, which get neither.

namespace setupkit {

bool StandardOutputIsTerminal();
// Standard error is a terminal that takes the control sequences the progress line is drawn with.
bool StandardErrorIsTerminal();

}  // namespace setupkit
