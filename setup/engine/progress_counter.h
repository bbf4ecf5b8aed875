#pragma once
// The numbered progress steps of one installation run.

#include "setup/engine/install_view.h"

namespace setup {

class ProgressCounter {
 public:
  explicit ProgressCounter(InstallView& view) noexcept : view_(view) {}

  // The step total; set once the package's file count is known.
  void SetTotal(int total) noexcept { total_ = total; }
  // The next step: the bar and the label at the last step reached + 1 of the total.
  void Step();
  // The full bar and "100%".
  void Finish();

 private:
  InstallView& view_;
  int total_ = 1;
  int reached_ = 0;
};

}  // namespace setup
