#pragma once
// An error of the installation run that carries its failure kind: raised where the place, not
// the error's type, tells the kind.

#include <string>

#include "common/bytes/error.h"
#include "setup/engine/failure_kind.h"

namespace setup {

class InstallError : public common::Error {
 public:
  // `message` is the text of the error box, as the error that caused this one wrote it. `shown`:
  // the run has shown its own box for it already, so the error box does not follow.
  InstallError(FailureKind kind, const std::string& message, bool shown = false)
      : common::Error(message), kind_(kind), shown_(shown) {}

  FailureKind Kind() const noexcept { return kind_; }
  bool Shown() const noexcept { return shown_; }

 private:
  FailureKind kind_;
  bool shown_;
};

}  // namespace setup
