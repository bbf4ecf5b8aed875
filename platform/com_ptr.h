#pragma once
// Ownership of one COM interface pointer: released when the owner goes.

#include <utility>

namespace platform {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  Interface* get() const noexcept { return pointer_; }
  Interface* operator->() const noexcept { return pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }
  // For the functions that hand out an interface through a void** argument; releases any held.
  void** Receive() noexcept {
    Reset();
    return reinterpret_cast<void**>(&pointer_);
  }

 private:
  void Reset() noexcept {
    if (pointer_ != nullptr)
      std::exchange(pointer_, nullptr)->Release();
  }

  Interface* pointer_ = nullptr;
};

}  // namespace platform
