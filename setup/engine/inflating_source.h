#pragma once
// A compressed resource inflated on a thread of its own while the run reads it: the thread fills
// a fixed set of buffers and the run takes them as the pieces of a PieceSource, so that inflating
// and writing use two cores and the inflated payload is never held whole.

#include <cstddef>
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
  static constexpr std::size_t kBufferCount = 4;

  // Starts inflating `resource`, which must outlive the source. Raises as ResourceInflater for a
  // length that is negative or more than the resource can hold (StatedLengthError), and
  // SystemError when the thread cannot start. The stream is read exactly: one that goes on past
  // its stated length is damage too.
  explicit InflatingSource(common::ByteView resource, std::size_t bufferSize = kBufferSize,
                           std::size_t bufferCount = kBufferCount);
  // Stops the thread where it is and waits for it: a run that stops on an error leaves none.
  ~InflatingSource() override;
  InflatingSource(const InflatingSource&) = delete;
  InflatingSource& operator=(const InflatingSource&) = delete;

  // The payload's stated length.
  std::size_t length() const noexcept { return length_; }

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
  std::vector<common::Bytes> buffers_;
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
