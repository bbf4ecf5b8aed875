#pragma once
// Little-endian readers and writers over byte buffers. Every read checks what is left and fails
// with a ReadError that names what it tried to read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// A fixed 260-byte field holding a byte string; the value ends at the first zero byte, and a
// field without a zero byte holds all 260 bytes.
inline constexpr std::size_t kNameFieldSize = 260;

// The value of a name field: its bytes up to the first zero, or all of them.
std::string NameFieldValue(ByteView field);

// Raises the ReadError of a read of `count` bytes named `what` at `offset` with only `left` bytes
// left: what every bounded read of this system says when its data runs out.
[[noreturn]] void ThrowReadPastTheEnd(std::string_view what, std::size_t count, std::size_t offset,
                                      std::size_t left);

class ByteReader {
 public:
  explicit ByteReader(ByteView data) noexcept : data_(data) {}
  // A reader of a part of longer data that begins at `offset` of it: errors name offsets in the
  // whole.
  ByteReader(ByteView data, std::size_t offset) noexcept : data_(data), offset_(offset) {}

  std::size_t position() const noexcept { return position_; }
  std::size_t remaining() const noexcept { return data_.size() - position_; }

  std::int32_t ReadInt32(std::string_view what);
  // The next `count` bytes, in place; the reader moves past them.
  ByteView ReadBytes(std::size_t count, std::string_view what);
  std::string ReadNameField(std::string_view what);

 private:
  void Require(std::size_t count, std::string_view what) const;

  ByteView data_;
  std::size_t offset_ = 0;
  std::size_t position_ = 0;
};

class ByteWriter {
 public:
  void WriteInt32(std::int32_t value);
  void WriteBytes(ByteView bytes);
  // Writes `value` zero-filled to 260 bytes. A value longer than the field, or one holding a zero
  // byte, cannot be stored and raises a FormatError naming `what`.
  void WriteNameField(std::string_view value, std::string_view what);
  void Reserve(std::size_t size) { bytes_.reserve(size); }

  const Bytes& bytes() const noexcept { return bytes_; }
  Bytes Take() noexcept { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Checks that a name fits a name field; raises a FormatError naming `what` otherwise.
void CheckNameField(std::string_view value, std::string_view what);

// Reads and writes a little-endian int32 at a fixed offset of a buffer the caller has sized.
std::int32_t LoadInt32(const std::uint8_t* at) noexcept;
void StoreInt32(std::uint8_t* at, std::int32_t value) noexcept;

}  // namespace common
