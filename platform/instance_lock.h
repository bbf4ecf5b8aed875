#pragma once
// One installation of a product at a time: a named mutex held for the life of the object.

#include <string>

namespace platform {

class InstanceLock {
 public:
  // Creates or opens the mutex `name`. Held() tells whether this process is the first to hold it.
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool Held() const noexcept { return held_; }

 private:
  void* mutex_ = nullptr;
  bool held_ = false;
};

}  // namespace platform
