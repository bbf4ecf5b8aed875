/*
 * Counts the steps up from zero and shows each against the total through the view.
 */
#include "setup/engine/progress_counter.h"

namespace setup {

void ProgressCounter::Step() {
  view_.ShowProgress(common::ComputeProgressStep(++reached_, total_));
}

void ProgressCounter::Finish() {
  view_.ShowProgress({common::kFullBarWidth, "100%"});
}

}  // namespace setup
