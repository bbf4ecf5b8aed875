#pragma once
// Error types of the portable core. Each carries a message that names what failed and why.

#include <string>

#include "common/bytes/error.h"

namespace common {

// A read asked for more bytes than the buffer has left, or read a value that cannot be right
// there (a negative count, a count larger than what is left).
class ReadError : public Error {
 public:
  using Error::Error;
};

// A compressed stream (zlib or xz) that is damaged, ends early or does not add up to its stated
// length.
class DecompressionError : public Error {
 public:
  using Error::Error;
};

// A compressed resource that states a length the format cannot hold (2 GiB or more) or that its
// compressed bytes could not deliver: damage, or a payload larger than an installer can carry.
class StatedLengthError : public DecompressionError {
 public:
  using DecompressionError::DecompressionError;
};

// A relative path of a package that would leave the destination directory.
class UnsafePathError : public Error {
 public:
  using Error::Error;
};

// A value that cannot be written in the format (a name longer than its field, a count that
// does not fit in 32 bits).
class FormatError : public Error {
 public:
  using Error::Error;
};

// A function was called with a value it does not take (a negative size, a zero denominator): a
// fault of the calling code, not of any input.
class InvalidArgument : public Error {
 public:
  using Error::Error;
};

}  // namespace common
