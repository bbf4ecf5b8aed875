#include "platform/worker_thread.h"

#include <process.h>

#include <utility>

#include "platform/errors.h"

namespace platform {
namespace {

unsigned __stdcall RunBody(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 0;
}

}  // namespace

WorkerThread::WorkerThread(std::function<void()> body) : body_(std::move(body)) {
  // _beginthreadex rather than CreateThread: the C runtime sets up its per-thread state.
  const std::uintptr_t handle = _beginthreadex(nullptr, 0, RunBody, &body_, 0, nullptr);
  if (handle == 0)
    ThrowLastError("cannot start a thread");
  handle_ = reinterpret_cast<HANDLE>(handle);
}

WorkerThread::~WorkerThread() {
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
}

}  // namespace platform
