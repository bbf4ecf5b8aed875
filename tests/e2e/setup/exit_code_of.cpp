// exit_code_of "COMMAND LINE": runs COMMAND LINE, exactly as given, as a new process, waits for it
// and prints its exit code in decimal. Under Wine a program's exit code reaches the host shell
// only in its low eight bits; the installer's codes (1602, 1639, ...) need all of them.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: exit_code_of \"COMMAND LINE\"\n", stderr);
    return 2;
  }
  std::string commandLine = argv[1];
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", argv[1], GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%lu\n", code);
  return 0;
}
