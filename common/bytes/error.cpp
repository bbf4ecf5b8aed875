#include "common/bytes/error.h"

#include <utility>

namespace common {

// The message is made apart from the count that shares it, not by std::make_shared: without
// run-time type information, make_shared's control block asks libstdc++'s shared_ptr.o (about
// 2.7 KB, with its mutex pool) to recognise its own tag.
Error::Error(std::string message)
    : message_(std::make_unique<const std::string>(std::move(message))) {}

Error::Error(const char* message) : message_(std::make_unique<const std::string>(message)) {}

Error::~Error() = default;

const char* Error::what() const noexcept {
  return message_->c_str();
}

}  // namespace common
