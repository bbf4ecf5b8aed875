#include "platform/child_process.h"

#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/errors.h"
#include "platform/system_paths.h"

namespace platform {
namespace {

// How often a waiting window gets a look at its queue even when no new message woke the wait.
constexpr DWORD kWaitTick = 50;

struct HandleClose {
  void operator()(void* handle) const noexcept { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleClose>;

struct EnvironmentFree {
  void operator()(char* block) const noexcept { FreeEnvironmentStringsA(block); }
};

// Whether `entry` sets PATH, whose name the system compares without regard to case.
bool IsPathVariable(std::string_view entry) {
  constexpr std::string_view kName = "PATH=";
  if (entry.size() < kName.size())
    return false;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    const char upper =
        entry[i] >= 'a' && entry[i] <= 'z' ? static_cast<char>(entry[i] - 32) : entry[i];
    if (upper != kName[i])
      return false;
  }
  return true;
}

// The calling process's environment block with PATH set to `path`: each variable ended by a
// NUL, the block by another.
std::string EnvironmentWithPath(const std::string& path) {
  const std::unique_ptr<char, EnvironmentFree> current(GetEnvironmentStringsA());
  if (current == nullptr)
    ThrowLastError("cannot read the environment");
  std::string block;
  bool replaced = false;
  for (const char* entry = current.get(); *entry != '\0';) {
    const std::string_view variable(entry);
    if (IsPathVariable(variable)) {
      if (!replaced)
        block += "PATH=" + path + '\0';
      replaced = true;
    } else {
      block.append(variable);
      block += '\0';
    }
    entry += variable.size() + 1;
  }
  if (!replaced)
    block += "PATH=" + path + '\0';
  block += '\0';
  return block;
}

// While it lives, processes started take an error mode that shows no error box for a crash: a
// child that crashes ends with its exception status instead of waiting for someone to close the
// system's box. Children inherit the mode; this process has it back when the object goes.
class NoCrashBoxForChildren {
 public:
  NoCrashBoxForChildren() : previous_(GetErrorMode()) {
    SetErrorMode(previous_ | SEM_NOGPFAULTERRORBOX);
  }
  ~NoCrashBoxForChildren() { SetErrorMode(previous_); }
  NoCrashBoxForChildren(const NoCrashBoxForChildren&) = delete;
  NoCrashBoxForChildren& operator=(const NoCrashBoxForChildren&) = delete;

 private:
  UINT previous_;
};

}  // namespace

unsigned long RunHiddenAndWait(const std::string& programPath, std::string commandLine,
                               const std::function<void()>& whileWaiting) {
  const std::string systemDirectory = SystemDirectory();
  std::string environment = EnvironmentWithPath(systemDirectory + ";" + WindowsDirectory());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  {
    const NoCrashBoxForChildren noCrashBox;
    if (!CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, environment.data(), systemDirectory.c_str(), &startup,
                        &started))
      ThrowLastError("cannot start " + programPath);
  }
  const OwnedHandle process(started.hProcess);
  const OwnedHandle thread(started.hThread);
  for (;;) {
    const DWORD woke = whileWaiting ? MsgWaitForMultipleObjects(1, &started.hProcess, FALSE,
                                                                kWaitTick, QS_ALLINPUT)
                                    : WaitForSingleObject(started.hProcess, INFINITE);
    if (woke == WAIT_OBJECT_0)
      break;
    if (woke == WAIT_FAILED)
      ThrowLastError("cannot wait for " + programPath);
    whileWaiting();
    // What the window left in its queue for later counts as seen: the wait wakes again for new
    // messages or at the next tick, instead of at once and over and over.
    GetQueueStatus(QS_ALLINPUT);
  }
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(started.hProcess, &exitCode))
    ThrowLastError("cannot read the exit code of " + programPath);
  return exitCode;
}

}  // namespace platform
