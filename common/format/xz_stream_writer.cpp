/*
 * Compresses a payload into one xz stream and passes it to a sink in pieces of up to 1 MiB. Write
 * and Finish both go through Encoder::Run, which differs only in the action it hands to liblzma.
 * Finish comes once, after the last Write; without it the tail of the stream stays in the encoder.
 */
#include "common/format/xz_stream_writer.h"

#include <lzma.h>

#include <string>

#include "common/bytes/errors.h"
#include "common/format/stream_codec.h"

namespace common {
namespace {

constexpr std::uint32_t kPreset = 9 | LZMA_PRESET_EXTREME;
constexpr std::size_t kOutputPiece = std::size_t{1} << 20;

// Rounds up, so that 1,048,577 bytes read as "2 MiB".
std::string Megabytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

}  // namespace

class XzStreamWriter::Encoder {
 public:
  Encoder(std::uint64_t length, ByteSink& out) : out_(out), buffer_(kOutputPiece) {
    lzma_options_lzma options{};
    // lzma_lzma_preset returns true on failure. It fills in all the options, so the dictionary
    // size must be set after it.
    if (lzma_lzma_preset(&options, kPreset))
      throw FormatError("the xz encoder does not know preset 9e");
    options.dict_size = DictionaryFor(length);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret code = lzma_stream_encoder(&stream_, filters, LZMA_CHECK_CRC64);
    if (code == LZMA_MEM_ERROR) {
      throw FormatError("not enough memory for the xz encoder: it needs " +
                        Megabytes(lzma_raw_encoder_memusage(filters)));
    }
    if (code != LZMA_OK) {
      throw FormatError("cannot start the xz encoder (liblzma error " +
                        std::to_string(static_cast<int>(code)) + ")");
    }
    Rewind();
  }
  ~Encoder() { lzma_end(&stream_); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Output is drained only when the buffer is full or the stream ends, so a Write may return 0
  // while bytes wait for a later call. LZMA_RUN stops once the input is used up; LZMA_FINISH goes
  // on until LZMA_STREAM_END. 2.5 MiB of output reaches the sink as 1, 1 and 0.5 MiB.
  std::uint64_t Run(ByteView bytes, lzma_action action) {
    if (action == LZMA_RUN && bytes.empty())
      return 0;  // liblzma counts a call without input as no progress
    stream_.next_in = bytes.data();
    stream_.avail_in = bytes.size();
    std::uint64_t written = 0;
    for (;;) {
      const lzma_ret code = lzma_code(&stream_, action);
      if (code != LZMA_OK && code != LZMA_STREAM_END) {
        throw FormatError(code == LZMA_MEM_ERROR
                              ? "not enough memory for the xz encoder"
                              : "the xz encoder failed (liblzma error " +
                                    std::to_string(static_cast<int>(code)) + ")");
      }
      if (stream_.avail_out == 0 || code == LZMA_STREAM_END)
        written += Drain();
      if (code == LZMA_STREAM_END || (action == LZMA_RUN && stream_.avail_in == 0))
        return written;
    }
  }

 private:
  std::uint64_t Drain() {
    const std::size_t filled = buffer_.size() - stream_.avail_out;
    out_.Write(ByteView(buffer_).first(filled));
    // Only after the sink has taken the bytes, since the encoder now overwrites them.
    Rewind();
    return filled;
  }
  void Rewind() {
    stream_.next_out = buffer_.data();
    stream_.avail_out = buffer_.size();
  }

  ByteSink& out_;
  Bytes buffer_;
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

XzStreamWriter::XzStreamWriter(std::uint64_t length, ByteSink& out)
    : encoder_(std::make_unique<Encoder>(length, out)) {}

XzStreamWriter::~XzStreamWriter() = default;

std::uint64_t XzStreamWriter::Write(ByteView bytes) {
  return encoder_->Run(bytes, LZMA_RUN);
}

std::uint64_t XzStreamWriter::Finish() {
  return encoder_->Run({}, LZMA_FINISH);
}

}  // namespace common
