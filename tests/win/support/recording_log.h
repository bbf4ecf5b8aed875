#pragma once
// A run log that keeps its lines, for tests that look for a step in them.

#include <string>
#include <string_view>
#include <vector>

#include "common/run/run_log.h"

namespace test_support {

class RecordingLog final : public common::RunLog {
 public:
  void Line(std::string_view line) override { lines.emplace_back(line); }
  // Whether a line holds `part`.
  bool Has(std::string_view part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos)
        return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace test_support
