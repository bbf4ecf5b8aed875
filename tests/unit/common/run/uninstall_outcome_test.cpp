#include "common/run/uninstall_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace common {
namespace {

// Each ending has its own code, and the table of exit codes lists it as one the uninstaller ends
// with: the table is what the documentation and the winget manifests are made from.
TEST(UninstallOutcome, EachEndingHasItsOwnDocumentedCode) {
  const struct {
    UninstallOutcome outcome;
    ExitCode code;
  } cases[] = {
      {UninstallOutcome::Removed, ExitCode::Success},
      {UninstallOutcome::Declined, ExitCode::Cancelled},
      {UninstallOutcome::NotInstalled, ExitCode::NotInstalled},
      {UninstallOutcome::Failed, ExitCode::Failed},
  };
  for (const auto& c : cases) {
    const ExitCode code = UninstallExitCode(c.outcome);
    EXPECT_EQ(code, c.code) << static_cast<int>(c.outcome);
    const auto table = ExitCodeTable();
    const auto row = std::ranges::find(table, code, &ExitCodeInfo::Code);
    ASSERT_NE(row, table.end()) << ToInt(code);
    EXPECT_TRUE(row->Uninstaller) << ToInt(code);
  }
}

}  // namespace
}  // namespace common
