#pragma once
// An error of the installation run that carries its failure kind: raised where the place, not
// the error's type, tells the kind.

#include <stdexcept>
#include <string>

#include "setup/engine/failure_kind.h"

namespace setup {

class InstallError : public std::runtime_error {
 public:
  // `message` is the text of the error box, as the error that caused this one wrote it.
  InstallError(FailureKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}

  FailureKind Kind() const noexcept { return kind_; }

 private:
  FailureKind kind_;
};

}  // namespace setup
