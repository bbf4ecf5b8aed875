#include "platform/instance_lock.h"

#include <windows.h>

namespace platform {

InstanceLock::InstanceLock(const std::string& name) {
  mutex_ = CreateMutexA(nullptr, FALSE, name.c_str());
  // A mutex that exists already belongs to a running installer; one that cannot be made at all
  // (another object of that name) is no proof of one, and the run goes on.
  held_ = mutex_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanceLock::~InstanceLock() {
  if (mutex_ != nullptr)
    CloseHandle(mutex_);
}

}  // namespace platform
