#pragma once
// A thread of the program's own, and the lock and condition variable its work is shared with:
// Win32's threads, slim reader/writer lock and condition variable, so that the programs need no
// thread library beside the system.

#include <windows.h>

#include <functional>

namespace platform {

// Runs `body` on a new thread; the destructor waits for it to end. `body` must not raise: what
// it would raise is its own to hand over (see setup/engine/inflating_source.h).
class WorkerThread {
 public:
  // Raises SystemError when the system cannot start the thread.
  explicit WorkerThread(std::function<void()> body);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

 private:
  std::function<void()> body_;
  HANDLE handle_ = nullptr;
};

class ConditionVariable;

// An exclusive lock, held by a LockGuard.
class Lock {
 public:
  Lock() noexcept { InitializeSRWLock(&lock_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  friend class LockGuard;
  friend class ConditionVariable;
  SRWLOCK lock_;
};

// Holds `lock` from its construction to its end.
class LockGuard {
 public:
  explicit LockGuard(Lock& lock) noexcept : lock_(lock) { AcquireSRWLockExclusive(&lock_.lock_); }
  ~LockGuard() { ReleaseSRWLockExclusive(&lock_.lock_); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  friend class ConditionVariable;
  Lock& lock_;
};

class ConditionVariable {
 public:
  ConditionVariable() noexcept { InitializeConditionVariable(&variable_); }
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;

  // Releases the guard's lock, waits to be woken (or wakes spuriously), and holds it again.
  void Wait(LockGuard& guard) noexcept {
    SleepConditionVariableSRW(&variable_, &guard.lock_.lock_, INFINITE, 0);
  }
  void WakeAll() noexcept { WakeAllConditionVariable(&variable_); }

 private:
  CONDITION_VARIABLE variable_;
};

}  // namespace platform
