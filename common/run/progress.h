#pragma once
// The installation run's progress steps: the bar and the percentage label at step k of T.

#include <string>

namespace common {

// The bar's full width in pixels, the same at every screen resolution.
inline constexpr int kFullBarWidth = 387;

struct ProgressStep {
  int BarWidth = 0;
  std::string Label;

  bool operator==(const ProgressStep&) const = default;
};

// Bar width: k x fullWidth / T rounded to the nearest whole number, an exact half to the even
// neighbour. Label: k x 100 / T in the pattern "###%". T must be positive and k not negative.
ProgressStep ComputeProgressStep(int step, int total, int fullWidth = kFullBarWidth);

}  // namespace common
