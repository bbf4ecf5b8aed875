#pragma once
// Where a writer of a long format puts its bytes as it produces them: a file, a compressor, or
// memory, so that nothing long has to be held whole.

#include <algorithm>

#include "common/bytes/bytes.h"

namespace common {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of `bytes` or raises.
  virtual void Write(ByteView bytes) = 0;
};

// A sink that can go back and rewrite bytes it has taken: for a format whose header holds a sum
// of everything behind it.
class RewritableSink : public ByteSink {
 public:
  // Overwrites bytes written already, at `offset` from the first.
  virtual void Rewrite(std::uint64_t offset, ByteView bytes) = 0;
};

// Collects what is written, for formats that are short or for tests.
class MemorySink final : public RewritableSink {
 public:
  void Write(ByteView bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void Rewrite(std::uint64_t offset, ByteView bytes) override {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  const Bytes& bytes() const noexcept { return bytes_; }
  Bytes Take() noexcept { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace common
