#pragma once
// Errors raised by the platform layer: what failed, on which object, and the system's reason.

#include <string>
#include <string_view>

#include "common/bytes/error.h"

namespace platform {

class SystemError : public common::Error {
 public:
  // `what` says what failed ("cannot create C:\x\y.dll"); `code` is the Windows error code.
  SystemError(std::string_view what, unsigned long code);
  unsigned long code() const noexcept { return code_; }

 private:
  unsigned long code_;
};

// An RCDATA resource that the module lacks.
class ResourceNotFoundError : public common::Error {
 public:
  using common::Error::Error;
};

// The system's text for a Windows error code, in the ANSI code page, without the line end.
std::string SystemMessage(unsigned long code);

// Raises SystemError for the calling thread's last error.
[[noreturn]] void ThrowLastError(std::string_view what);

}  // namespace platform
