/*
 * Draws a single line that is rewritten in place: a carriage return goes to its start and the
 * sequence after it clears the old text. Start resets the counts and draws at once, Advance adds
 * units and lets Draw decide whether to redraw, and Finish clears a line that was drawn.
 */
#include "tools/setupkit/system/progress_bar.h"

#include <algorithm>

#include "tools/setupkit/system/terminal.h"

namespace setupkit {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressBar ProgressBar::ForTerminal() {
  return ProgressBar(StandardErrorIsTerminal());
}

void ProgressBar::Start(std::string label, std::uint64_t total) {
  label_ = std::move(label);
  total_ = total;
  done_ = 0;
  lastPercent_ = -1;
  Draw(true);
}

void ProgressBar::Advance(std::uint64_t units) {
  done_ += units;
  Draw(false);
}

void ProgressBar::Draw(bool force) {
  if (!enabled_)
    return;
  const auto now = std::chrono::steady_clock::now();
  // Units beyond the total still show 100%, and a total of 0 never reaches the division.
  const int percent = total_ == 0 ? 0 : static_cast<int>(std::min(done_, total_) * 100 / total_);
  if (!force && (percent == lastPercent_ || now - lastDraw_ < kRedrawInterval))
    return;
  lastPercent_ = percent;
  lastDraw_ = now;
  if (total_ == 0) {
    std::fprintf(out_, "\r\033[K%s ...", label_.c_str());
  } else {
    // 45% fills 13 of the 30 places (1350 / 100, rounded down) and leaves 17 dots.
    const auto filled = static_cast<std::size_t>(percent * kBarWidth / 100);
    const auto empty = static_cast<std::size_t>(kBarWidth) - filled;
    std::fprintf(out_, "\r\033[K%s [%s%s] %3d%%", label_.c_str(), std::string(filled, '#').c_str(),
                 std::string(empty, '.').c_str(), percent);
  }
  std::fflush(out_);
  drawn_ = true;
}

void ProgressBar::Finish() {
  if (enabled_ && drawn_) {
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    drawn_ = false;
  }
}

}  // namespace setupkit
