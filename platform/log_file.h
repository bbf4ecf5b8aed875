#pragma once
// The log of a run given /LOG=FILE: UTF-8 text, each line written through to the system as it
// comes, prefixed with the local time, so that a crash leaves what happened up to it.

#include <string>
#include <string_view>

#include "common/run/run_log.h"
#include "platform/file_handle.h"

namespace platform {

class LogFile final : public common::RunLog {
 public:
  // Creates the file `path`, or replaces it. Raises SystemError naming the file when it cannot.
  explicit LogFile(const std::string& path);

  // `line` is in the system's ANSI code page; it is written as UTF-8 with CR LF. A write that
  // fails is not reported: the log must not stop the run it records.
  void Line(std::string_view line) override;

 private:
  FileHandle file_;
};

}  // namespace platform
