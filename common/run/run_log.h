#pragma once
// Where a run writes its log: one line per step, in the system's ANSI code page (the log file
// turns it into UTF-8). A run without /LOG= writes to a log that keeps nothing.

#include <string_view>

namespace common {

class RunLog {
 public:
  virtual ~RunLog() = default;
  // Writes `line` (without its line end) at once, so that a crash leaves what happened.
  virtual void Line(std::string_view line) = 0;
};

class NoRunLog final : public RunLog {
 public:
  void Line(std::string_view) override {}
};

}  // namespace common
