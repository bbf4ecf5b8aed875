#pragma once
// The error of the builder's inputs and outputs: a message that names the file and the reason.

#include <stdexcept>

namespace setupkit {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace setupkit
