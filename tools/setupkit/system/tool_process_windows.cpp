/*
 * Runs a program with CreateProcessW and waits for it to end. Windows passes a single command line
 * instead of a list, so RunTool converts the arguments to UTF-16 and joins them with blanks,
 * quoted by AppendQuoted where needed. The null device and the log are opened as inheritable
 * handles, which the child gets as its standard streams. The Handle owners close what was opened
 * when RunTool returns or throws.
 */
#include <windows.h>

#include <memory>
#include <type_traits>

#include "tools/setupkit/errors.h"
#include "tools/setupkit/system/tool_process.h"
#include "tools/setupkit/system/windows_text.h"

namespace setupkit {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { (void)CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// One argument as the C runtime's command line parser reads it back: quoted when it holds a
// blank or a quote, with the backslashes before a quote (and before the closing one) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  // An empty argument must be quoted too, or it would vanish from the line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote. One backslash and a quote become three
    // backslashes and the quote: two for the backslash, one to escape the quote. Before other
    // characters they are copied as they are.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Without the doubling, an argument with a blank that ends in a backslash would escape its own
  // closing quote and swallow the next argument.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

Handle Inheritable(const wchar_t* path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE handle = CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW fails with INVALID_HANDLE_VALUE, which is not null; turned into null, it is caught
  // by the test in RunTool and never passed to CloseHandle.
  return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  std::wstring line;
  for (const std::string& argument : arguments) {
    const auto wide = WideFromUtf8(argument);
    if (!wide)
      throw InputError("cannot run " + arguments[0] + ": an argument is no UTF-8 text");
    if (!line.empty())
      line += L' ';
    AppendQuoted(line, *wide);
  }
  const Handle input = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const Handle output = Inheritable(log.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  if (!input || !output)
    throw InputError("cannot run " + arguments[0] + ": " + SystemReason(GetLastError()));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag the three handles below are ignored; the TRUE passed to CreateProcessW lets
  // the child inherit them.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = output.get();
  PROCESS_INFORMATION process{};
  // Without an application name, CreateProcessW searches PATH and adds ".exe".
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    // Saved first, as later calls may change the thread's last error.
    const DWORD error = GetLastError();
    throw InputError("cannot run " + arguments[0] + ": " + SystemReason(error) +
                     (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                          ? " (setupkit signs with osslsigncode.exe, which must be on PATH)"
                          : ""));
  }
  // Both handles now belong to this process; the thread's is not used but must be closed as well.
  const Handle child(process.hProcess);
  const Handle thread(process.hThread);
  DWORD status = 0;
  if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(child.get(), &status)) {
    throw InputError("cannot wait for " + arguments[0] + ": " + SystemReason(GetLastError()));
  }
  return static_cast<int>(status);
}

}  // namespace setupkit
