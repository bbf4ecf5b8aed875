// The readers of compressed resources, zlib and xz, on any bytes. UnpackResource: the payload of
// exactly the stated length, or a ReadError or DecompressionError. A payload unpacked must be
// what zlib or liblzma alone reads from the stream (its first bytes, when the stream is longer),
// and packed again with the same codec must unpack to the same bytes. ResourceInflater, read in
// small pieces, must agree with UnpackResourceExactly, payload or error text.

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "common/bytes/errors.h"
#include "common/format/compressed_resource.h"
#include "fuzz/fuzz_input.h"

namespace {

// liblzma's own stream decoder, without our bounds, reads the whole stream to its end and check,
// and delivers at least `payload`'s bytes, these first.
bool XzReadsTheSame(const std::uint8_t* stream, std::size_t size, const common::Bytes& payload) {
  lzma_stream z = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&z, UINT64_MAX, 0) != LZMA_OK)
    return false;
  common::Bytes piece(1 << 16);
  std::size_t delivered = 0;
  bool same = true;
  z.next_in = stream;
  z.avail_in = size;
  lzma_ret code = LZMA_OK;
  while (code == LZMA_OK) {
    z.next_out = piece.data();
    z.avail_out = piece.size();
    code = lzma_code(&z, LZMA_FINISH);
    const std::size_t got = piece.size() - z.avail_out;
    const std::size_t compared =
        delivered < payload.size() ? std::min(got, payload.size() - delivered) : 0;
    same = same && std::equal(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(compared),
                              payload.begin() + static_cast<std::ptrdiff_t>(delivered));
    delivered += got;
  }
  lzma_end(&z);
  return code == LZMA_STREAM_END && same && delivered >= payload.size();
}

// What a reader made of the resource: its payload, or its error's text.
template <typename Read>
std::string Outcome(Read read) {
  try {
    const common::Bytes payload = read();
    return "payload " + std::string(payload.begin(), payload.end());
  } catch (const common::ReadError& error) {
    return std::string("ReadError ") + error.what();
  } catch (const common::DecompressionError& error) {
    return std::string("DecompressionError ") + error.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The streaming reader, fed in small pieces, agrees with the whole-resource reader on every
  // input, payload or error text.
  const common::ByteView resource = fuzz::Bytes(data, size);
  const std::string exact = Outcome([&] { return common::UnpackResourceExactly(resource); });
  const std::string streamed = Outcome([&] {
    common::ResourceInflater inflater(resource);
    common::Bytes out(inflater.length());
    for (std::size_t at = 0; at < out.size(); at += 333)
      inflater.Read(std::span(out).subspan(at, std::min<std::size_t>(333, out.size() - at)));
    inflater.Finish();
    return out;
  });
  if (streamed != exact)
    fuzz::Broken("the streaming reader and the whole reader disagree");

  common::Bytes payload;
  try {
    payload = common::UnpackResource(fuzz::Bytes(data, size));
  } catch (const common::ReadError&) {
    return 0;
  } catch (const common::DecompressionError&) {
    return 0;
  }
  common::ByteReader stated(fuzz::Bytes(data, size));
  if (payload.size() != static_cast<std::size_t>(stated.ReadInt32("the stated length")))
    fuzz::Broken("a payload of another length than stated");
  const common::Codec codec = common::ResourceCodec(resource);
  // The reader decodes in pieces; the library's one-call decoder must read the same bytes from
  // the stream. An empty payload is the first none of any stream's bytes, and zlib cannot be
  // given no room.
  if (codec == common::Codec::Xz) {
    if (!XzReadsTheSame(data + 4, size - 4, payload))
      fuzz::Broken("a payload that liblzma reads otherwise from the same stream");
  } else if (!payload.empty()) {
    common::Bytes check(payload.size());
    uLongf delivered = static_cast<uLongf>(check.size());
    uLong consumed = static_cast<uLong>(size - 4);
    const int code = uncompress2(check.data(), &delivered, data + 4, &consumed);
    if ((code != Z_OK && code != Z_BUF_ERROR) || delivered != payload.size() || check != payload)
      fuzz::Broken("a payload that zlib reads otherwise from the same stream");
  }
  const common::Compression again = codec == common::Codec::Xz && payload.size() < (1 << 16)
                                        ? common::Compression::Xz()
                                        : common::Compression::Zlib(1);
  if (common::UnpackResource(common::PackResource(payload, again)) != payload)
    fuzz::Broken("a payload packed and unpacked again differs");
  return 0;
}
