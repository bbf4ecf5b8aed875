#include "common/bytes/bytes.h"

#include <algorithm>
#include <cstring>

#include "common/bytes/errors.h"

namespace common {

std::string NameFieldValue(ByteView field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

std::int32_t LoadInt32(const std::uint8_t* at) noexcept {
  // Assembled byte by byte, so neither the machine's byte order nor the pointer's alignment
  // matters: FE FF FF FF gives 0xFFFFFFFE, which is -2.
  const std::uint32_t value = std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) |
                              (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
  return static_cast<std::int32_t>(value);
}

void StoreInt32(std::uint8_t* at, std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  at[0] = static_cast<std::uint8_t>(bits);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
  at[2] = static_cast<std::uint8_t>(bits >> 16);
  at[3] = static_cast<std::uint8_t>(bits >> 24);
}

void ThrowReadPastTheEnd(std::string_view what, std::size_t count, std::size_t offset,
                         std::size_t left) {
  throw ReadError("read error: cannot read " + std::string(what) + " (" + std::to_string(count) +
                  " bytes) at offset " + std::to_string(offset) + ": only " + std::to_string(left) +
                  " bytes left");
}

void ByteReader::Require(std::size_t count, std::string_view what) const {
  if (count > remaining())
    ThrowReadPastTheEnd(what, count, offset_ + position_, remaining());
}

std::int32_t ByteReader::ReadInt32(std::string_view what) {
  Require(4, what);
  const std::int32_t value = LoadInt32(data_.data() + position_);
  position_ += 4;
  return value;
}

ByteView ByteReader::ReadBytes(std::size_t count, std::string_view what) {
  Require(count, what);
  const ByteView bytes = data_.subspan(position_, count);
  position_ += count;
  return bytes;
}

std::string ByteReader::ReadNameField(std::string_view what) {
  return NameFieldValue(ReadBytes(kNameFieldSize, what));
}

void ByteWriter::WriteInt32(std::int32_t value) {
  std::uint8_t raw[4];
  StoreInt32(raw, value);
  bytes_.insert(bytes_.end(), raw, raw + 4);
}

void ByteWriter::WriteBytes(ByteView bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void CheckNameField(std::string_view value, std::string_view what) {
  // Exactly 260 bytes pass and are stored without a closing zero; NameFieldValue then returns the
  // whole field.
  if (value.size() > kNameFieldSize) {
    throw FormatError(std::string(what) + " is " + std::to_string(value.size()) +
                      " bytes long; its field holds at most " + std::to_string(kNameFieldSize));
  }
  if (value.find('\0') != std::string_view::npos) {
    throw FormatError(std::string(what) + " contains a zero byte, which would end it early");
  }
}

void ByteWriter::WriteNameField(std::string_view value, std::string_view what) {
  CheckNameField(value, what);
  const std::size_t start = bytes_.size();
  // Zeroes the whole field first, so the copy only has to cover its start.
  bytes_.resize(start + kNameFieldSize, 0);
  std::memcpy(bytes_.data() + start, value.data(), value.size());
}

}  // namespace common
