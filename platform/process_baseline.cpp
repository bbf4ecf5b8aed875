#include "platform/process_baseline.h"

#include <windows.h>

#include "platform/dll_loading.h"

namespace platform {
namespace {

bool ApplyBeforeCom() {
  const bool limited = LimitDllSearchToSystemDirectory();
  // Best effort: both only harden or quieten the process, and neither failure stops a program.
  (void)HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
  (void)SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  (void)SetProcessDPIAware();
  return limited;
}

}  // namespace

ProcessBaseline::ProcessBaseline() : dllSearchLimited_(ApplyBeforeCom()), com_() {}

}  // namespace platform
