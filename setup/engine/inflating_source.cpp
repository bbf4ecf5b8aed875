/*
 * Inflates a resource on a worker thread and hands it to the reader piece by piece. Buffer numbers
 * circulate under one lock: the worker takes one from the free list, fills it and queues it, and
 * the reader holds it until its next call frees it. The bytes themselves are written and read
 * outside the lock, since a buffer has one user at a time.
 */
#include "setup/engine/inflating_source.h"

#include <algorithm>

namespace setup {

std::size_t InflatingSource::BufferCountFor(common::ByteView resource) noexcept {
  return common::ResourceCodec(resource) == common::Codec::Xz ? kXzBufferCount : kZlibBufferCount;
}

InflatingSource::InflatingSource(common::ByteView resource)
    : InflatingSource(resource, kBufferSize, BufferCountFor(resource)) {}

InflatingSource::InflatingSource(common::ByteView resource, std::size_t bufferSize,
                                 std::size_t bufferCount)
    : inflater_(resource),
      length_(inflater_.length()),
      bufferSize_(std::max<std::size_t>(1, std::min(bufferSize, length_))) {
  // Rounded up: 2.5 MiB in 1 MiB buffers fills 3, so zlib's 4 are cut to 3. An empty payload fills
  // 0 but still gets one buffer, because the worker takes one before it looks at the length.
  const std::size_t filled = length_ / bufferSize_ + (length_ % bufferSize_ != 0);
  const std::size_t count = std::max<std::size_t>(1, std::min(bufferCount, filled));
  for (std::size_t i = 0; i < count; ++i) {
    buffers_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize_));
    free_.push_back(i);
  }
  thread_ = std::make_unique<platform::WorkerThread>([this] { Inflate(); });
}

std::size_t InflatingSource::bufferedBytes() const noexcept {
  return buffers_.size() * bufferSize_;
}

InflatingSource::~InflatingSource() {
  {
    platform::LockGuard guard(lock_);
    // Set under the lock, so the worker cannot miss it between testing the flag and starting to
    // wait.
    stop_ = true;
  }
  changed_.WakeAll();
  thread_.reset();  // joins
}

void InflatingSource::Inflate() noexcept {
  try {
    for (;;) {
      std::size_t buffer = 0;
      {
        platform::LockGuard guard(lock_);
        while (free_.empty() && !stop_)
          changed_.Wait(guard);
        if (stop_)
          break;
        // The buffer freed last is reused first, which leaves untouched ones without memory for as
        // long as possible.
        buffer = free_.back();
        free_.pop_back();
      }
      // Outside the lock: the reader writes the pieces it has meanwhile.
      const std::size_t size = std::min(bufferSize_, inflater_.length() - inflater_.delivered());
      if (size == 0) {
        if (inflater_.length() == 0)
          inflater_.Finish();  // an empty payload: the stream's end is all there is to check
        platform::LockGuard guard(lock_);
        free_.push_back(buffer);
        break;
      }
      inflater_.Read(std::span(buffers_[buffer].get(), size));
      // The piece that ends the payload is handed on only once the stream's end is checked: a
      // reader that stops at the stated length still meets a fault behind it.
      if (inflater_.delivered() == inflater_.length())
        inflater_.Finish();
      {
        platform::LockGuard guard(lock_);
        filled_.push_back({buffer, size});
      }
      changed_.WakeAll();
    }
  } catch (...) {
    platform::LockGuard guard(lock_);
    // Kept for the reader, as an exception leaving this noexcept function would end the program.
    error_ = std::current_exception();
  }
  {
    platform::LockGuard guard(lock_);
    done_ = true;
  }
  changed_.WakeAll();
}

common::ByteView InflatingSource::NextPiece() {
  platform::LockGuard guard(lock_);
  if (held_ >= 0) {
    // The previous piece becomes invalid here: the worker may overwrite its buffer at once.
    free_.push_back(static_cast<std::size_t>(held_));
    held_ = -1;
    changed_.WakeAll();
  }
  while (filled_.empty() && !done_)
    changed_.Wait(guard);
  if (!filled_.empty()) {
    const Filled piece = filled_.front();
    filled_.pop_front();
    held_ = static_cast<std::ptrdiff_t>(piece.Buffer);
    return common::ByteView(buffers_[piece.Buffer].get(), piece.Size);
  }
  if (error_)
    std::rethrow_exception(error_);
  return {};
}

}  // namespace setup
