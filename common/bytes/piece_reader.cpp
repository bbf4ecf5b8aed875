#include "common/bytes/piece_reader.h"

#include <algorithm>

#include "common/bytes/errors.h"

namespace common {

void PieceReader::Require(std::size_t count, std::string_view what) const {
  if (count > remaining())
    ThrowReadPastTheEnd(what, count, base_ + position_, remaining());
}

ByteView PieceReader::Current(std::string_view what, std::size_t start) {
  while (piece_.empty()) {
    piece_ = source_.NextPiece();
    if (piece_.empty()) {
      // The source stated more than it delivered: the stream ends inside this field.
      throw ReadError("read error: cannot read " + std::string(what) + " at offset " +
                      std::to_string(start) + ": the stream ends at offset " +
                      std::to_string(position_) + ", " + std::to_string(remaining()) +
                      " bytes before its stated length");
    }
  }
  return piece_;
}

std::int32_t PieceReader::ReadInt32(std::string_view what) {
  return LoadInt32(ReadBytes(4, what).data());
}

ByteView PieceReader::ReadBytes(std::size_t count, std::string_view what) {
  Require(count, what);
  if (count == 0)
    return {};
  if (Current(what, position_).size() >= count) {
    const ByteView bytes = piece_.first(count);
    piece_ = piece_.subspan(count);
    position_ += count;
    return bytes;
  }
  joined_.clear();
  joined_.reserve(count);
  ReadInto(count, what,
           [this](ByteView part) { joined_.insert(joined_.end(), part.begin(), part.end()); });
  return joined_;
}

std::string PieceReader::ReadNameField(std::string_view what) {
  return NameFieldValue(ReadBytes(kNameFieldSize, what));
}

void PieceReader::ReadInto(std::size_t count, std::string_view what,
                           const std::function<void(ByteView)>& sink) {
  Require(count, what);
  const std::size_t start = position_;
  while (count != 0) {
    const ByteView part = Current(what, start).first(std::min(count, piece_.size()));
    piece_ = piece_.subspan(part.size());
    position_ += part.size();
    count -= part.size();
    sink(part);
  }
}

}  // namespace common
