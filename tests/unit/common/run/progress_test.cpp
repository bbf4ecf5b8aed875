/*
 * Checks the bar width and percent label of step k of a total, which round differently: an exact
 * half goes up in the label (12.5 to "13%") but to the even pixel in the bar.
 */
#include "common/run/progress.h"

#include <gtest/gtest.h>

#include "common/bytes/errors.h"

namespace common {
namespace {

TEST(ProgressStep, EightStepsOfAnEmptyPackage) {
  // The default bar is 387 pixels, so step 3 of 8 is 145.125, drawn as 145.
  const int widths[] = {48, 97, 145, 194, 242, 290, 339};
  const char* labels[] = {"13%", "25%", "38%", "50%", "63%", "75%", "88%"};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(ComputeProgressStep(k, 8), (ProgressStep{widths[k - 1], labels[k - 1]}))
        << "step " << k;
  }
}

// Step 9 is 0.48 percent, which rounds to zero and leaves a bare "%"; step 10 is 0.54.
TEST(ProgressStep, ProductBuildOf1856Steps) {
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(ComputeProgressStep(k, 1856).Label, "%") << k;
  EXPECT_EQ(ComputeProgressStep(10, 1856).Label, "1%");
  EXPECT_EQ(ComputeProgressStep(1, 1856).BarWidth, 0);
  EXPECT_EQ(ComputeProgressStep(3, 1856).BarWidth, 1);
  EXPECT_EQ(ComputeProgressStep(1855, 1856).BarWidth, 387);
}

TEST(ProgressStep, ExactHalvesOfTheBarGoToTheEvenNeighbour) {
  EXPECT_EQ(ComputeProgressStep(1, 2, 387).BarWidth, 194);  // 193.5
  EXPECT_EQ(ComputeProgressStep(1, 2, 385).BarWidth, 192);  // 192.5
  EXPECT_EQ(ComputeProgressStep(1, 6).BarWidth, 64);        // 64.5
  EXPECT_THROW(ComputeProgressStep(1, 0), InvalidArgument);
}

}  // namespace
}  // namespace common
