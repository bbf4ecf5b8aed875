#pragma once
// Starting another program: the system's command processor on a batch file, in a hidden window.

#include <string>

namespace platform {

// A process we started; its handle is closed with the object, which does not end the process.
class StartedProcess {
 public:
  explicit StartedProcess(void* process) noexcept : process_(process) {}
  StartedProcess(StartedProcess&& other) noexcept : process_(other.process_) {
    other.process_ = nullptr;
  }
  StartedProcess& operator=(StartedProcess&&) = delete;
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  ~StartedProcess();

  // Waits up to `milliseconds` for the process to end; true when it has ended.
  bool WaitForExit(unsigned long milliseconds) const;

 private:
  void* process_;
};

// The full path of the system's command processor, cmd.exe in the system directory. Raises
// SystemError when the system directory is unknown.
std::string CommandProcessorPath();

// Starts the command processor of the system directory (by its full path, not found through the
// search path or a file association) in a hidden window to run the batch file `scriptPath`,
// without registry AutoRun commands and without delayed expansion, in the system directory (so
// that it holds no folder it is to remove as its current directory). The path reaches it in the
// variable HiddenBatchScript of the environment, which this sets in the calling process too.
// Raises SystemError naming the script when it cannot start.
StartedProcess StartHiddenBatch(const std::string& scriptPath);

}  // namespace platform
