/*
 * Opens the process's own token for querying and reads its elevation flag, while a small owner
 * closes the handle on every return path. A failure of either system call gives the same answer as
 * an unelevated token.
 */
#include "platform/elevation.h"

#include <windows.h>

namespace platform {
namespace {

// Owns a token handle and closes it once.
class TokenHandle {
 public:
  TokenHandle() = default;
  ~TokenHandle() {
    // Still null when OpenProcessToken failed, so nothing is closed then.
    if (token_ != nullptr)
      CloseHandle(token_);
  }
  TokenHandle(const TokenHandle&) = delete;
  TokenHandle& operator=(const TokenHandle&) = delete;
  HANDLE* out() noexcept { return &token_; }
  HANDLE get() const noexcept { return token_; }

 private:
  HANDLE token_ = nullptr;
};

}  // namespace

bool ProcessIsElevated() {
  TokenHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.out()))
    return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size))
    return false;
  return elevation.TokenIsElevated != 0;
}

}  // namespace platform
