#pragma once
// The error of the builder's inputs and outputs: a message that names the file and the reason.

#include "common/bytes/error.h"

namespace setupkit {

class InputError : public common::Error {
 public:
  using common::Error::Error;
};

}  // namespace setupkit
