#pragma once
// Running a system program as a child process and waiting for its exit code, so that whatever
// goes wrong inside it (a crash, say) ends only the child.

#include <functional>
#include <string>

namespace platform {

// Runs the program `programPath` (a full path, never looked up) with `commandLine` (the whole
// line, the program's own quoted path first) in a hidden window, with the system directory as its
// current directory and its PATH limited to the system and Windows directories, so that the DLLs
// it loads are not looked for in folders that other users may write to. Waits without a time
// limit for it to end and returns its exit code. While it waits, `whileWaiting`, when given, is
// called whenever messages arrive for the calling thread, and at least every 50 ms, so that a
// window of the calling thread stays responsive. Raises SystemError naming the program when it
// cannot be started or waited for.
unsigned long RunHiddenAndWait(const std::string& programPath, std::string commandLine,
                               const std::function<void()>& whileWaiting);

}  // namespace platform
