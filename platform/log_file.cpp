/*
 * Builds each log line whole, time stamp first, and hands it to the system in one WriteFile call,
 * so no text waits in a buffer of the process.
 */
#include "platform/log_file.h"

#include <windows.h>

#include "platform/code_page.h"
#include "platform/errors.h"

namespace platform {

LogFile::LogFile(const std::string& path)
    : file_(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!file_.valid())
    ThrowLastError("cannot create the log file " + path);
}

void LogFile::Line(std::string_view line) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::string text;
  // Works from the highest place down, which keeps leading zeros: 7 with a count of 3 is divided
  // by 100, 10 and 1 and gives "007".
  const auto digits = [&text](unsigned value, int count, char after) {
    for (int place = count - 1; place >= 0; --place) {
      unsigned divisor = 1;
      for (int i = 0; i < place; ++i)
        divisor *= 10;
      text += static_cast<char>('0' + value / divisor % 10);
    }
    text += after;
  };
  digits(now.wHour, 2, ':');
  digits(now.wMinute, 2, ':');
  digits(now.wSecond, 2, '.');
  digits(now.wMilliseconds, 3, ' ');
  text += AnsiToUtf8(std::string(line));
  text += "\r\n";
  DWORD written = 0;
  (void)WriteFile(file_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace platform
