#pragma once
// A pointer to one control of the window design, which the form's model owns. Its constness
// follows its holder's: through a const page the control can be read but not changed.

namespace setup {

template <typename T>
class ControlPtr {
 public:
  ControlPtr() = default;
  // Not copied: a copy taken through a const page would hand out a control to change.
  ControlPtr(const ControlPtr&) = delete;
  ControlPtr& operator=(const ControlPtr&) = delete;

  // Points at `control`, just added to a page by the design.
  ControlPtr& operator=(T& control) noexcept {
    control_ = &control;
    return *this;
  }

  T* operator->() noexcept { return control_; }
  const T* operator->() const noexcept { return control_; }
  T& operator*() noexcept { return *control_; }
  const T& operator*() const noexcept { return *control_; }
  operator T*() noexcept { return control_; }
  operator const T*() const noexcept { return control_; }

 private:
  T* control_ = nullptr;
};

}  // namespace setup
