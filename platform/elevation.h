#pragma once
// Whether the running program has the administrators' full rights (an elevated token), for the
// logs of the runs: a per-machine removal without them fails where it writes below HKLM.

namespace platform {

// True when the process token is elevated; false when it is not or the system cannot say.
bool ProcessIsElevated();

}  // namespace platform
