#include "platform/process_start.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/system_paths.h"

namespace platform {

std::string CommandProcessorPath() {
  return SystemDirectory() + "\\cmd.exe";
}

StartedProcess::~StartedProcess() {
  if (process_ != nullptr)
    CloseHandle(process_);
}

bool StartedProcess::WaitForExit(unsigned long milliseconds) const {
  return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

StartedProcess StartHiddenBatch(const std::string& scriptPath) {
  const std::string systemDirectory = SystemDirectory();
  const std::string commandProcessor = CommandProcessorPath();
  // /c takes the rest of the line; its outer pair of quotes is removed, the inner pair kept. The
  // path reaches it in a variable of the environment it inherits, expanded once: written into
  // the line itself, a "%" of the path (a user name may hold one) would be expanded again.
  constexpr char kScriptVariable[] = "HiddenBatchScript";
  if (!SetEnvironmentVariableA(kScriptVariable, scriptPath.c_str()))
    ThrowLastError("cannot pass the path of " + scriptPath + " to the command processor");
  std::string commandLine =
      "\"" + commandProcessor + "\" /d /v:off /c \"\"%" + std::string(kScriptVariable) + "%\"\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(commandProcessor.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE, nullptr, systemDirectory.c_str(), &startup, &started))
    ThrowLastError("cannot start the command processor for " + scriptPath);
  CloseHandle(started.hThread);
  return StartedProcess(started.hProcess);
}

}  // namespace platform
