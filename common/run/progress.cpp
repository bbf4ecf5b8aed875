#include "common/run/progress.h"

#include <cstdint>

#include "common/bytes/errors.h"
#include "common/texts/number_format.h"

namespace common {
namespace {

// numerator / denominator rounded to nearest, ties to even; exact in integers.
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  // Needs a numerator of 0 or more and a positive denominator. For 387 / 2 the quotient is 193 and
  // twice the rest equals 2, a tie; 193 is odd, so the result is 194.
  const std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
    return quotient + 1;
  return quotient;
}

}  // namespace

ProgressStep ComputeProgressStep(int step, int total, int fullWidth) {
  if (total <= 0 || step < 0) {
    throw InvalidArgument("progress step " + std::to_string(step) + " of " + std::to_string(total) +
                          " is out of range");
  }
  ProgressStep result;
  result.BarWidth = static_cast<int>(RoundHalfEven(std::int64_t{step} * fullWidth, total));
  result.Label = FormatPercent(step, total);
  return result;
}

}  // namespace common
