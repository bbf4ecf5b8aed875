#pragma once
// Bounded reads of a stream of bytes that arrives in pieces: a package inflated a buffer at a
// time is read with the same checks and errors as one held whole (common/bytes/bytes.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/bytes/bytes.h"

namespace common {

// Where the pieces come from. Each piece stays valid until the next call.
class PieceSource {
 public:
  virtual ~PieceSource() = default;
  // The next piece of the stream; empty once every byte has been delivered.
  virtual ByteView NextPiece() = 0;
};

// The bytes of one buffer, as a single piece.
class WholePiece final : public PieceSource {
 public:
  explicit WholePiece(ByteView bytes) noexcept : bytes_(bytes) {}
  ByteView NextPiece() override { return std::exchange(bytes_, ByteView{}); }

 private:
  ByteView bytes_;
};

class PieceReader {
 public:
  // A stream of `length` bytes from `source`, which must outlive the reader; `base` is where the
  // stream begins in longer data, for the offsets errors name.
  PieceReader(PieceSource& source, std::size_t length, std::size_t base = 0) noexcept
      : source_(source), length_(length), base_(base) {}
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;

  std::size_t position() const noexcept { return position_; }
  std::size_t remaining() const noexcept { return length_ - position_; }

  // As ByteReader's: a ReadError naming `what` and the offset when fewer bytes are left.
  std::int32_t ReadInt32(std::string_view what);
  // The next `count` bytes, in place when they lie in one piece, else joined in a buffer of the
  // reader's; valid until the next read.
  ByteView ReadBytes(std::size_t count, std::string_view what);
  std::string ReadNameField(std::string_view what);
  // Hands the next `count` bytes to `sink` in the pieces they arrive in, none of them joined.
  void ReadInto(std::size_t count, std::string_view what,
                const std::function<void(ByteView)>& sink);

 private:
  void Require(std::size_t count, std::string_view what) const;
  // The rest of the current piece, refilled from the source when it is used up; `start` is
  // where the field being read begins, for the error of a stream that ends inside it.
  ByteView Current(std::string_view what, std::size_t start);

  PieceSource& source_;
  std::size_t length_;
  std::size_t base_;
  std::size_t position_ = 0;
  ByteView piece_;
  Bytes joined_;
};

}  // namespace common
