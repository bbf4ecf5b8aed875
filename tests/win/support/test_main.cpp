// The entry of the Windows test programs of the installer: the same process set-up as the
// installer's own entry, then the tests.
#include <gtest/gtest.h>

#include "platform/process_baseline.h"

int main(int argc, char** argv) {
  const platform::ProcessBaseline baseline;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
