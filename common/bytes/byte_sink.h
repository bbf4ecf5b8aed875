#pragma once
// Where a writer of a long format puts its bytes as it produces them: a file, a compressor, or
// memory, so that nothing long has to be held whole.

#include "common/bytes/bytes.h"

namespace common {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of `bytes` or raises.
  virtual void Write(ByteView bytes) = 0;
};

// Collects what is written, for formats that are short or for tests.
class MemorySink final : public ByteSink {
 public:
  void Write(ByteView bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  const Bytes& bytes() const noexcept { return bytes_; }
  Bytes Take() noexcept { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace common
