#pragma once
// A one-line progress bar on standard error for long builds; silent when standard error is no
// terminal, so that logs and pipes get no control characters.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace setupkit {

class ProgressBar {
 public:
  // Draws only when `enabled`; ForTerminal() enables it when standard error is a terminal.
  explicit ProgressBar(bool enabled, std::FILE* out = stderr) : enabled_(enabled), out_(out) {}
  static ProgressBar ForTerminal();
  ~ProgressBar() { Finish(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Starts a stage of `total` units (0: a stage without steps, shown by its label alone).
  void Start(std::string label, std::uint64_t total);
  void Advance(std::uint64_t units);
  // Clears the line.
  void Finish();

 private:
  void Draw(bool force);

  bool enabled_;
  std::FILE* out_;
  bool drawn_ = false;
  std::string label_;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  int lastPercent_ = -1;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace setupkit
