#pragma once
// A compressed resource inflated on a thread of its own while the run reads it: the thread fills
// a fixed set of buffers and the run takes them as the pieces of a PieceSource, so that inflating
// and writing use two cores and the inflated payload is never held whole.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "common/bytes/piece_reader.h"
#include "common/format/compressed_resource.h"
#include "platform/worker_thread.h"

namespace setup {

class InflatingSource final : public common::PieceSource {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  // How many buffers the thread may fill ahead of the reader. zlib decodes faster than the run
  // writes, so a few keep the writer busy. xz decodes about three times slower: with 32 MiB it
  // works ahead while the writer creates small files, and has large ones ready when the writer
  // gets to them (an LZMA package puts its small files first for this).
  static constexpr std::size_t kZlibBufferCount = 4;
  static constexpr std::size_t kXzBufferCount = 32;
  // The count for the codec of `resource`'s stream.
  static std::size_t BufferCountFor(common::ByteView resource) noexcept;

  // Starts inflating `resource`, which must outlive the source, into the buffers its codec
  // takes. Raises as ResourceInflater for a length that is negative or more than the resource
  // can hold (StatedLengthError), and SystemError when the thread cannot start. The stream is
  // read exactly: one that goes on past its stated length is damage too.
  explicit InflatingSource(common::ByteView resource);
  // The same with `bufferCount` buffers of `bufferSize` bytes. Never more buffers than the
  // payload fills, nor any larger than the payload: a small resource takes little memory.
  InflatingSource(common::ByteView resource, std::size_t bufferSize, std::size_t bufferCount);
  // Stops the thread where it is and waits for it: a run that stops on an error leaves none.
  ~InflatingSource() override;
  InflatingSource(const InflatingSource&) = delete;
  InflatingSource& operator=(const InflatingSource&) = delete;

  // The payload's stated length.
  std::size_t length() const noexcept { return length_; }
  // The bytes of the buffers the thread fills ahead of the reader: the memory it holds.
  std::size_t bufferedBytes() const noexcept;

  // The next inflated piece, once the thread has it; empty at the end. What the thread raised
  // (a DecompressionError for damage, std::bad_alloc) is raised here with its type, after the
  // pieces inflated before it.
  common::ByteView NextPiece() override;

 private:
  struct Filled {
    std::size_t Buffer;
    std::size_t Size;
  };
  void Inflate() noexcept;

  common::ResourceInflater inflater_;
  std::size_t length_;
  std::size_t bufferSize_;
  // Not zero-filled: the system backs a buffer's pages with memory only once the thread writes
  // into them, so buffers the decoder never gets far enough ahead to fill take none.
  std::vector<std::unique_ptr<std::uint8_t[]>> buffers_;
  platform::Lock lock_;
  platform::ConditionVariable changed_;
  std::vector<std::size_t> free_;  // buffers the thread may fill
  std::deque<Filled> filled_;      // buffers filled, in order, for the reader
  std::ptrdiff_t held_ = -1;       // the buffer of the piece the reader has
  bool done_ = false;              // the thread ended: at the end, on an error or when stopped
  bool stop_ = false;
  std::exception_ptr error_;
  std::unique_ptr<platform::WorkerThread> thread_;  // last: it starts once the rest is set up
};

}  // namespace setup
