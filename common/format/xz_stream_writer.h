#pragma once
// The xz stream of a compressed resource, written as its payload arrives: LZMA2 at preset 9 with
// the extreme flag, the dictionary DictionaryFor(length) and a CRC-64 check, on one thread, so
// that the same payload gives the same bytes on every machine and in every build of setupkit.

#include <cstdint>
#include <memory>

#include "common/bytes/byte_sink.h"

namespace common {

class XzStreamWriter {
 public:
  // Raises FormatError when the encoder cannot be started (naming the memory it needs when that
  // is what it lacks).
  XzStreamWriter(std::uint64_t length, ByteSink& out);
  ~XzStreamWriter();
  XzStreamWriter(const XzStreamWriter&) = delete;
  XzStreamWriter& operator=(const XzStreamWriter&) = delete;

  // Each returns the bytes that went out to the sink.
  std::uint64_t Write(ByteView bytes);
  std::uint64_t Finish();

 private:
  class Encoder;
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace common
